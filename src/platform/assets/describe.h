#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

/// Lists, inside a class, the fields that files can set and that a copy receives. Those of `Base` are included.
#define SELVIK_FIELDS(Class, Base, ...)                                                   \
    [[maybe_unused]] friend constexpr Base* SelvikFieldBase(Class**) { return nullptr; }  \
    [[maybe_unused]] friend constexpr Class* SelvikFieldOwner(Class*) { return nullptr; } \
    BOOST_DESCRIBE_CLASS(Class, (), (__VA_ARGS__), (), ())

/// The same for a class that has no base with fields.
#define SELVIK_DATA(Class, ...) SELVIK_FIELDS(Class, void, __VA_ARGS__)

/// Lists, at namespace scope, the names by which files give the values of an enumeration.
#define SELVIK_ENUM(Enum, ...) BOOST_DESCRIBE_ENUM(Enum, __VA_ARGS__)
