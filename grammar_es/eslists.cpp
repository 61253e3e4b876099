// The Spanish grammar's shared word lists, in their stored order.
#include "grammar_es/eslists.h"

namespace qx {

// Both plain and numbered forms are listed because vdatfun tests the citation form and
// procliticfun the sense. A verb entered in one form only could pass one test and fail the other.
// The header gives no array sizes, so the closing empty string is the only end mark a reader has.
const wchar_t* const allowrclitic[] = {L"have_perf",   L"poder1",     L"deber3",      L"soler1",      L"=haber de1",
                                       L"=haber que1", L"=deber de1", L"=acabar de1", L"=tener que1", L"acabar1",
                                       L"saber1",      L"poder",      L"deber",       L"soler",       L"haber de",
                                       L"haber que",   L"deber de",   L"acabar de",   L"tener que",   L"acabar",
                                       L"saber",       L"querer",     L"haber",       L"ir",          L""};
const wchar_t* const vbprepwds[] = {L"fuera", L"entre", L"para", L"parar", L"parir", L""};
const wchar_t* const ambnounvbs[] = {L"dicho", L"haya", L""};
// "sugerir" and "proponer" occur twice; a membership test gives the same answer either way.
const wchar_t* const sayvbs[] = {
    L"preguntar",   L"prometer",   L"ordenar",  L"aconsejar", L"adelantar", L"afirmar",   L"pedir",
    L"decir",       L"recomendar", L"sugerir",  L"responder", L"asegurar",  L"informar",  L"impedir",
    L"prohibir",    L"proponer",   L"sugerir",  L"avisar",    L"comandar",  L"comentar",  L"comunicar",
    L"confiar",     L"conjurar",   L"contar",   L"contestar", L"debatir",   L"describir", L"dictar",
    L"especificar", L"estimar",    L"exclamar", L"exigir",    L"explicar",  L"expresar",  L"gemir",
    L"gritar",      L"gruñir",     L"hablar",   L"lamentar",  L"llamar",    L"mencionar", L"notificar",
    L"proponer",    L"reafirmar",  L"reiterar", L"requerir",  L"rezar",     L"rogar",     L"suplicar",
    L"teorizar",    L"escribir",   L"acordar",  L""};
// Both verbs are also in finaux, which adds "haber", "poder" and "deber".
const wchar_t* const be2wds[] = {L"ser", L"estar", L""};
// One entry of two words, matched as a whole; "en" or "que" alone does not match.
const wchar_t* const whenwherewds[] = {L"en que", L""};
const wchar_t* const vadjpwds[] = {L"todo", L"a la vez", L""};
const wchar_t* const relwhowds[] = {L"quien", L"que", L""};
const wchar_t* const asmuchwds[] = {L"tanto", L"tan", L""};
// Accents count, so "mas" does not match "más". "tan" is also in asmuchwds.
const wchar_t* const compwds[] = {L"más", L"menos", L"mejor", L"tan", L"peor", L"como", L""};
const wchar_t* const notwds[] = {L"nunca", L""};
// Inflected forms, unlike the infinitives in finaux: "hacer" itself does not match.
const wchar_t* const hacerwds[] = {L"hace", L"hacía", L"hará", L""};
const wchar_t* const pradjadvqtwds[] = {L"demasiado", L"mucho", L"poco", L""};
const wchar_t* const finaux[] = {L"ser", L"estar", L"haber", L"poder", L"deber", L""};
const wchar_t* const indefdet[] = {L"un", L"unos", L"una", L"unas", L""};
const wchar_t* const badprepwds[] = {L"cuando", L""};
const wchar_t* const nounadvwds[] = {L"mal", L"bien", L"duro", L""};
const wchar_t* const nounadjwds[] = {L"segundo",     L"próximo",  L"listo",   L"final",  L"alto", L"estándar",
                                     L"responsable", L"apartado", L"técnico", L"diario", L""};
const wchar_t* const defdet[] = {L"el", L"la", L"lo", L"las", L"los", L""};
// iobj_p consults this list when the head is "ir".
const wchar_t* const motionpwds[] = {L"a", L"hacia", L"por", L""};
const wchar_t* const predlikevbs[] = {L"coronar", L"estar", L"quedar", L"parecer", L"permanecer", L"resultar", L""};
const wchar_t* const demdet[] = {L"este", L"estos", L"esta", L"estas", L""};
// "poco" and "segundo" also stand in other lists, so a match here does not rule out another class.
const wchar_t* const nadvtmwds[] = {L"anoche", L"ayer", L"hoy", L"ma\u00f1ana", L"pronto", L"poco", L"segundo", L"fecha", L""};
// "tanto" and "como" are here beside the plain conjunctions, and also in asmuchwds and compwds
// respectively.
const wchar_t* const coordwds[] = {L"y", L"e", L"u", L"o", L"ni", L"tanto", L"como", L""};

}  // namespace qx
