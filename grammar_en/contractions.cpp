// English contractions, as the segmenter splits them into two words. The
// ambiguous "'s" (is, has, or the possessive) and "'d" (had, would) become
// the tokens "aposts" and "apostd", as a free-standing "'s" does, and the
// grammar chooses their reading; every other ending names its word.
#include "base/wordlists.h"

namespace qx {

// (ending after the apostrophe, second word); the first word is the part
// before the apostrophe as written: I'm, we're, they've, she'll, it's.
const Cntrct2Row cntrct2[] = {
    {L"s", L"aposts"}, {L"d", L"apostd"}, {L"re", L"are"}, {L"ve", L"have"},
    {L"ll", L"will"},  {L"m", L"am"},     {L"", L""},
};

// Left parts before which an ending is not a contraction: "ma'm" is madam.
const Cntrct2Row nocntrct2[] = {
    {L"ma", L"m"},
    {L"", L""},
};

// (lower-case left part, ending, first word, second word): "n't" goes with
// the auxiliary it is written on, and some auxiliaries change their form.
const Cntrct4Row cntrct4[] = {
    {L"isn", L"t", L"is", L"not"},         {L"aren", L"t", L"are", L"not"},
    {L"wasn", L"t", L"was", L"not"},       {L"weren", L"t", L"were", L"not"},
    {L"don", L"t", L"do", L"not"},         {L"doesn", L"t", L"does", L"not"},
    {L"didn", L"t", L"did", L"not"},       {L"hasn", L"t", L"has", L"not"},
    {L"haven", L"t", L"have", L"not"},     {L"hadn", L"t", L"had", L"not"},
    {L"couldn", L"t", L"could", L"not"},   {L"wouldn", L"t", L"would", L"not"},
    {L"shouldn", L"t", L"should", L"not"}, {L"mustn", L"t", L"must", L"not"},
    {L"mightn", L"t", L"might", L"not"},   {L"needn", L"t", L"need", L"not"},
    {L"oughtn", L"t", L"ought", L"not"},   {L"daren", L"t", L"dare", L"not"},
    {L"won", L"t", L"will", L"not"},       {L"can", L"t", L"can", L"not"},
    {L"shan", L"t", L"shall", L"not"},     {L"ain", L"t", L"is", L"not"},
    {L"let", L"s", L"let", L"us"},         {L"y", L"all", L"you", L"all"},
    {L"", L"", L"", L""},
};

// Whole words that are two.
const Cntrct3Row cntrct3[] = {
    {L"cannot", L"can", L"not"},
    {L"", L"", L""},
};

// Informal spellings, split only in e-mail and chat text, where they are
// common and the standard words they would hide are rare.
const Cntrct3Row cntrct5[] = {
    {L"gonna", L"going", L"to"},  {L"wanna", L"want", L"to"},    {L"gotta", L"got", L"to"},
    {L"hafta", L"have", L"to"},   {L"oughta", L"ought", L"to"},  {L"lemme", L"let", L"me"},
    {L"gimme", L"give", L"me"},   {L"kinda", L"kind", L"of"},    {L"sorta", L"sort", L"of"},
    {L"outta", L"out", L"of"},    {L"dont", L"do", L"not"},      {L"doesnt", L"does", L"not"},
    {L"didnt", L"did", L"not"},   {L"isnt", L"is", L"not"},      {L"arent", L"are", L"not"},
    {L"wasnt", L"was", L"not"},   {L"werent", L"were", L"not"},  {L"havent", L"have", L"not"},
    {L"hasnt", L"has", L"not"},   {L"couldnt", L"could", L"not"}, {L"wouldnt", L"would", L"not"},
    {L"shouldnt", L"should", L"not"}, {L"im", L"i", L"am"},      {L"ive", L"i", L"have"},
    {L"youre", L"you", L"are"},   {L"theyre", L"they", L"are"},
    {L"", L"", L""},
};

}  // namespace qx
