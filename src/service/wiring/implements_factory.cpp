/*
 * Builds objects from a registry of constructors and matches an interface to its class by name.
 * `Add` stores a constructor under the class's dotted name. `Create` resolves the wanted type to
 * such an entry, creates the arguments by calling itself for each parameter, and then makes the
 * object. Objects are not kept, so each `Create` builds new ones. A failure to resolve a type or
 * to create an argument is nested inside a new error at each level, so the chain leads down to the
 * cause.
 */
#include "service/wiring/implements_factory.h"

#include <map>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/base/immortal.h"
#include "platform/base/type_name.h"

namespace selvik::ImplementsFactory::detail {
namespace {

// `resolved` points into `constructors`. That holds because `std::map` does not move its elements
// and none is erased here; a container that relocates them would leave the pointers dangling.
struct Registry {
    /// By the class's qualified name.
    std::map<std::string, Constructor> constructors;
    /// By the interface's simple name. The first answer stays.
    std::map<std::string, const Constructor*> resolved;
};

// `selvik::UserRepository` becomes `selvik.UserRepository`, the form of the keys in
// `constructors`.
std::string Dotted(std::string name) {
    for (auto at = name.find("::"); at != name.npos; at = name.find("::", at)) name.replace(at, 2, ".");
    return name;
}

const Constructor* Find(const std::string& qualifiedName) {
    const auto& constructors = Immortal<Registry>().constructors;
    const auto found = constructors.find(qualifiedName);
    return found == constructors.end() ? nullptr : &found->second;
}

// The interface must be the very one named in `Add`; a base of it does not count.
void RequireImplements(const Constructor& constructor, const std::type_info& interface) {
    if (*constructor.implemented == interface) return;
    throw std::logic_error(fmt::format("クラス「{}」はインターフェース「{}」を実装していません。",
                                       Dotted(FullTypeName(*constructor.type)), ShortTypeName(interface)));
}

const Constructor& FindImplementation(const std::type_info& interface, std::string_view inNamespace) {
    const auto name = ShortTypeName(interface), fullName = FullTypeName(interface);
    if (!name.starts_with('I')) {
        throw std::logic_error(fmt::format(
            "指定されたインターフェース「{}」は「I」で始まらないため、実装クラスの名前を検索できません。", name));
    }
    // For `selvik::IUserRepository` without `inNamespace`, cutting the 15 characters of the simple
    // name leaves `selvik::`, and the class sought is `selvik.UserRepository`. A given namespace
    // replaces the interface's own, and may be written with dots or `::`.
    const auto scope =
        inNamespace.empty() ? fullName.substr(0, fullName.size() - name.size()) : std::string(inNamespace) + ".";
    const auto className = Dotted(scope) + name.substr(1);
    const auto* found = Find(className);
    if (!found) {
        // The likeliest cause is a class that its layer's registry never entered, so the failure's cause says how.
        try {
            throw std::logic_error(fmt::format(
                "no class {} was entered for {}: enter it with ImplementsFactory::Add<{}, {}, ...>() in its layer's "
                "registry, naming the interfaces of its constructor's parameters",
                className, name, className.substr(className.rfind('.') + 1), name));
        } catch (const std::logic_error&) {
            std::throw_with_nested(std::logic_error(fmt::format("型「{}」が見つかりませんでした。", className)));
        }
    }
    RequireImplements(*found, interface);
    return *found;
}

/// Inside a handler: throws a failure of `type` with the error that is being handled as its cause.
[[noreturn]] void FailWithCause(const std::type_info& type, std::string_view step) {
    std::throw_with_nested(std::logic_error(fmt::format("型「{}」の{}に失敗しました。", ShortTypeName(type), step)));
}

const Constructor& ResolveInterface(const std::type_info& type, std::string_view inNamespace) try {
    // A new entry is null and stays so if the search throws, so a later call searches again. Once
    // it is filled, `inNamespace` no longer has any influence.
    auto& resolved = Immortal<Registry>().resolved[ShortTypeName(type)];
    if (!resolved) resolved = &FindImplementation(type, inNamespace);
    // The answer may have been for a namesake in another namespace.
    RequireImplements(*resolved, type);
    return *resolved;
} catch (const std::logic_error&) {
    FailWithCause(type, "実装クラスの取得");
}

const Constructor& ResolveClass(const std::type_info& type) try {
    const auto* found = Find(Dotted(FullTypeName(type)));
    // The name only finds the entry; comparing the `type_info` confirms that it belongs to the
    // wanted type.
    if (found && *found->type == type) return *found;
    throw std::logic_error(fmt::format("型「{}」のコンストラクタが見つかりませんでした。", ShortTypeName(type)));
} catch (const std::logic_error&) {
    FailWithCause(type, "コンストラクタ取得");
}

// Catches `std::exception` because the constructors of the arguments run in here and may throw
// more than a `std::logic_error`. Parameters must not lead back to the class itself, or the
// recursion would not end.
std::vector<Object> CreateArguments(const Constructor& constructor, std::string_view inNamespace) try {
    std::vector<Object> arguments;
    for (const auto& parameter : constructor.parameters) arguments.push_back(Create(parameter, inNamespace));
    return arguments;
} catch (const std::exception&) {
    FailWithCause(*constructor.type, "コンストラクタ引数一覧の生成");
}

}  // namespace

void Add(Constructor constructor) {
    auto& entered = Immortal<Registry>().constructors[Dotted(FullTypeName(*constructor.type))];
    // A new entry has a null `make` and is filled at once. After a constructor with one parameter,
    // another with one is ignored, and one with two replaces it.
    if (!entered.make || entered.parameters.size() < constructor.parameters.size()) entered = std::move(constructor);
}

Object Create(Wanted wanted, std::string_view inNamespace) {
    const auto& constructor =
        wanted.isInterface ? ResolveInterface(*wanted.type, inNamespace) : ResolveClass(*wanted.type);
    const auto made = constructor.make(CreateArguments(constructor, inNamespace));
    // A `shared_ptr<void>` forgets its type, and the template `Create` casts it straight to `T`.
    // For an interface it must therefore hold the interface's address, which can differ from the
    // object's own.
    return wanted.isInterface ? constructor.asImplemented(made) : made;
}

}  // namespace selvik::ImplementsFactory::detail
