// Atom numbers of the target-feature names. Session start registers these
// 99 names right after the built-in atoms and before any other, so their
// numbers are fixed per library and code compares them as constants (the
// transfer tests check the numbers against a started session).
#pragma once

#include "base/atname.h"

namespace qx {

enum TfAtom : int {
  tf_formal = kBuiltinAtoms,
  tf_familiar,
  tf_vbnoun,
  tf_ptcl,
  tf_punc_end,
  tf_punc_beg,
  tf_Clitic,
  tf_opr,
  tf_inf_p,
  tf_cmp,
  tf_stmt,
  tf_excl,
  tf_cmd,
  tf_vact,
  tf_vmid,
  tf_dep,
  tf_indep,
  tf_posi,
  tf_vobj,
  tf_ping,
  tf_attrib,
  tf_attribving,
  tf_attribven,
  tf_zero,
  tf_wk,
  tf_strng,
  tf_fm,
  tf_png,
  tf_slts,
  tf_self,
  tf_nhead,
  tf_xf,
  tf_sxf,
  tf_lxact,
  tf_aux,
  tf_fea,
  tf_pos,
  tf_spth,
  tf_pth,
  tf_sf,
  tf_go_up,  // "--u"
  tf_go_down,  // "--d"
  tf_go_downr,  // "--dr"
  tf_go_downl,  // "--dl"
  tf_phr,
  tf_del,
  tf_del1,
  tf_pcase,
  tf_var_,
  tf_udf,
  tf_ui,
  tf_op_dslash,  // "//"
  tf_op_colon,  // ":"
  tf_op_colonplus,  // ":+"
  tf_op_dcolon,  // "::"
  tf_op_tcolon,  // ":::"
  tf_op_dplus,  // "++"
  tf_op_under,  // "_"
  tf_op_underplus,  // "_+"
  tf_Cap_z,
  tf_lowerc,
  tf_mimics,
  tf_lowerc_mid,
  tf_upperc_mid,
  tf_mimics_mid,
  tf_TName,
  tf_POS,
  tf_Person,
  tf_Formality,
  tf_Number,
  tf_Gender,
  tf_Case,
  tf_Mood,
  tf_VInfl,
  tf_Tense,
  tf_Voice,
  tf_Utter,
  tf_ClLev,
  tf_NClass,
  tf_VClass,
  tf_AClass,
  tf_CClass,
  tf_NType,
  tf_AType,
  tf_DType,
  tf_PType,
  tf_WK_ST,
  tf_Definite,
  tf_PCS,
  tf_Attrib,
  tf_IsCoord,
  tf_IsZero,
  tf_HasWh,
  tf_SSlot,
  tf_SSlotOpt,
  tf_Ctxn,
  tf_BaseInfl,
  tf_SSem,
  tf_Paradigm,
  kTfAtomsEnd
};
static_assert(int{kTfAtomsEnd} - int{kBuiltinAtoms} == 99);

}  // namespace qx
