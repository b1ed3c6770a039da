#pragma once

// Applying a macro to every item of a list, for the declaration macros of
// records (RecordDeclaration.h) and named enums (NamedEnum.h):
//
//     SR_FOR_EACH(M, a, b, c)        ->  M(a) M(b) M(c)
//     SR_FOR_EACH_COMMA(M, a, b, c)  ->  M(a), M(b), M(c)
//
// An empty list gives nothing. How it works: each step emits M(first) and a
// call of itself that is not yet expanded (its name and its parentheses are
// kept apart by SR_DETAIL_PARENS); every rescan by SR_DETAIL_EXPAND takes one
// more step. 64 rescans, so up to 64 items. M must not use SR_FOR_EACH itself.

#define SR_FOR_EACH(macro, ...) __VA_OPT__(SR_DETAIL_EXPAND(SR_DETAIL_FOR_EACH(macro, __VA_ARGS__)))
#define SR_FOR_EACH_COMMA(macro, ...) __VA_OPT__(SR_DETAIL_EXPAND(SR_DETAIL_FOR_EACH_COMMA(macro, __VA_ARGS__)))

#define SR_DETAIL_PARENS ()
#define SR_DETAIL_EXPAND(...) SR_DETAIL_EXPAND16(SR_DETAIL_EXPAND16(SR_DETAIL_EXPAND16(SR_DETAIL_EXPAND16(__VA_ARGS__))))
#define SR_DETAIL_EXPAND16(...) SR_DETAIL_EXPAND4(SR_DETAIL_EXPAND4(SR_DETAIL_EXPAND4(SR_DETAIL_EXPAND4(__VA_ARGS__))))
#define SR_DETAIL_EXPAND4(...) SR_DETAIL_EXPAND1(SR_DETAIL_EXPAND1(SR_DETAIL_EXPAND1(SR_DETAIL_EXPAND1(__VA_ARGS__))))
#define SR_DETAIL_EXPAND1(...) __VA_ARGS__

#define SR_DETAIL_FOR_EACH(macro, first, ...) \
    macro(first) __VA_OPT__(SR_DETAIL_FOR_EACH_AGAIN SR_DETAIL_PARENS(macro, __VA_ARGS__))
#define SR_DETAIL_FOR_EACH_AGAIN() SR_DETAIL_FOR_EACH

#define SR_DETAIL_FOR_EACH_COMMA(macro, first, ...) \
    macro(first) __VA_OPT__(, SR_DETAIL_FOR_EACH_COMMA_AGAIN SR_DETAIL_PARENS(macro, __VA_ARGS__))
#define SR_DETAIL_FOR_EACH_COMMA_AGAIN() SR_DETAIL_FOR_EACH_COMMA

// The item as a string literal.
#define SR_DETAIL_STRING(item) #item
