// Compile-time choice of the source language. The same tree is built once
// per library: QX_SRC_ES for Spanish-to-English, QX_SRC_EN for English-to-Spanish.
#pragma once

#if defined(QX_SRC_ES) == defined(QX_SRC_EN)
#error "define exactly one of QX_SRC_ES or QX_SRC_EN"
#endif

namespace qx {

#ifdef QX_SRC_ES
inline constexpr int kFeaWords = 3;  // feature-set width in 32-bit words
inline constexpr int kSourceLang = 21;  // Spanish
inline constexpr bool kSpanishSource = true;
#else
inline constexpr int kFeaWords = 2;
inline constexpr int kSourceLang = 5;  // English
inline constexpr bool kSpanishSource = false;
#endif

}  // namespace qx

// Marks the symbols a host may call; everything else stays hidden.
#define QX_EXPORT __attribute__((visibility("default")))
