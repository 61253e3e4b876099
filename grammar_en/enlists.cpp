// The English grammar's word lists, in their stored order.
#include "grammar_en/enlists.h"

namespace qx {

// Constant tables of English words and abbreviations, with no code of their own: a reader walks a
// list from its first entry until it meets the empty string. No length is stored, so a new entry
// must go before that terminator, and an empty string placed earlier would hide everything after
// it. Including the header matters here, because its extern declarations give these const arrays
// external linkage; without them each array would be private to this source file.
const wchar_t* const humtitles[] = {L"Ms",  L"Mrs", L"Mr",  L"Miss", L"Messrs", L"Dr",  L"Prof", L"Adm",
                                    L"Col", L"Maj", L"Gen", L"Sgt",  L"Pvt",    L"Rep", L"Sen",  L""};

// Entries keep their final point and are lower case, so under exact comparison "Dr." matches only
// once it has been lowered to "dr.". Apart from "so.", which specwords spells "So.", each entry
// also stands in specwords in the same spelling, so a change to one list may need the same change
// in the other.
const wchar_t* const prefabbrev[] = {L"adm.",    L"apt.",  L"capt.", L"col.", L"dr.",  L"gen.", L"gov.", L"hon.",
                                     L"i.e.",    L"ie.",   L"maj.",  L"messrs.", L"mmes.", L"mr.", L"mrs.", L"ms.",
                                     L"mt.",     L"prof.", L"pvt.",  L"rep.", L"sen.", L"sgt.", L"so.",  L""};

// Both capitalisations are listed because exact comparison would otherwise miss one; "ETC."
// matches neither.
const wchar_t* const eabbrev[] = {L"etc.", L"Etc.", L""};

// Position is not value: "one" is at index 0, "thirty" at 20, and "zero" comes after "hundred".
// Values come from kLnums in enmw.cpp, a separate table that also has ordinals and larger scales
// such as "quintillion", so adding a word here does not make getlnum read it.
const wchar_t* const nbrwords[] = {
    L"one",      L"two",      L"three",    L"four",     L"five",        L"six",      L"seven",
    L"eight",    L"nine",     L"ten",      L"eleven",   L"twelve",      L"thirteen", L"fourteen",
    L"fifteen",  L"sixteen",  L"seventeen", L"eighteen", L"nineteen",   L"twenty",   L"thirty",
    L"forty",    L"fifty",    L"sixty",    L"seventy",  L"eighty",      L"ninety",   L"hundred",
    L"zero",     L"thousand", L"million",  L"billion",  L"trillion",    L"quadrillion", L""};

// Each is one token with its points; "oh no" and "e. v." hold a blank.
const wchar_t* const specwords[] = {
    L"Acc.", L"Acct.", L"a.d.", L"a.k.a.", L"a.m.", L"adm.", L"A.G.", L"al.", L"ala.", L"apr.", L"approx.",
    L"apt.", L"ariz.", L"Asst.", L"Att.", L"attn.", L"aug.", L"av.", L"ave.", L"b.a.", L"b.c.", L"b.ed.",
    L"b.sc.", L"Bldg.", L"blvd.", L"bros.", L"cal.", L"calif.", L"capt.", L"cf.", L"cit.", L"cm.", L"co.",
    L"co-op.", L"col.", L"colo.", L"conn.", L"corp.", L"cts.", L"cust.", L"d.a.", L"d.sc.", L"dec.", L"dept.",
    L"dr.", L"ed.", L"e.g.", L"eg.", L"eq.", L"eqs.", L"esp.", L"esq.", L"esqr.", L"etc.", L"e. v.", L"ext.",
    L"extn.", L"feb.", L"fig.", L"figs.", L"Fl.", L"fla.", L"Flt.", L"Fr.", L"fri.", L"ft.", L"Fw.", L"Fwd.",
    L"ga.", L"gen.", L"gov.", L"hon.", L"hr.", L"hrs.", L"o.r.q.", L"i.e.", L"i.o.u.", L"ib.", L"ibid.",
    L"I.D.", L"ida.", L"ie.", L"ii.", L"iii.", L"Ill.", L"illus.", L"In.", L"inc.", L"incl.", L"ind.",
    L"init.", L"ins.", L"int.", L"inv.", L"iv.", L"j.d.", L"jan.", L"jnr.", L"jr.", L"jul.", L"jun.", L"kan.",
    L"km.", L"ky.", L"la.", L"lb.", L"lbs.", L"lt.", L"ltd.", L"ltr.", L"m.a.", L"m.b.a.", L"m.d.", L"m.ed.",
    L"m.p.", L"m.sc.", L"maj.", L"mar.", L"mass.", L"md.", L"Me.", L"messrs.", L"mgr.", L"mi.", L"mich.",
    L"min.", L"minn.", L"misc.", L"Miss.", L"MISS.", L"mm.", L"mmes.", L"mo.", L"mon.", L"mont.", L"mr.",
    L"mrs.", L"ms.", L"mt.", L"n.c.", L"n.d.", L"neb.", L"nev.", L"n.h.", L"n.j.", L"n.m.", L"no.",
    L"non-u.s.", L"nov.", L"N.W.", L"N.W.E.", L"N.Z.", L"n.y.", L"oct.", L"oh no", L"op.", L"or.", L"p.l.c.",
    L"p.m.", L"pa.", L"ph.d.", L"pl.", L"P.O.", L"prof.", L"pt.", L"pvt.", L"rcpt.", L"rd.", L"rep.", L"reps.",
    L"rec.", L"res.", L"rev.", L"r.i.", L"rm.", L"rt.", L"rte.", L"sa.", L"sat.", L"s.c.", L"s.d.", L"sec.",
    L"sen.", L"sep.", L"sept.", L"seq.", L"sg.", L"sgt.", L"snr.", L"So.", L"sr.", L"st.", L"stg.", L"sq.",
    L"su.", L"Sun.", L"SUN.", L"tenn.", L"tel.", L"tex.", L"th.", L"thu.", L"thur.", L"thurs.", L"tu.",
    L"tue.", L"tues.", L"tx.", L"u.k.", L"u.s.", L"u.s.a.", L"u.s.s.r.", L"usu.", L"ut.", L"va.", L"viz.",
    L"vol.", L"vs.", L"vt.", L"wa.", L"wed.", L"wis.", L"wisc.", L"wy.", L"yd.", L"yr.", L"yrs.", L"",
};

// Base forms only: an inflected form such as "is" or "had" equals no entry, so a lookup needs the
// base form.
const wchar_t* const finaux[] = {L"be", L"do", L"have", L"will", L"can", L"may", L"shall", L"must", L""};

// The terminator alone makes the list empty; it has to stay, since C++ does not allow an array of
// no elements and a reader needs an entry to stop at.
const wchar_t* const xatname[] = {L""};

}  // namespace qx
