/*
 * Builds small object graphs through the factory, which finds a class for an interface by dropping
 * the leading "I" from its name, and reads the chain of nested errors when that fails. The types
 * live in a named namespace because their full names appear in the expected messages. The last
 * test covers the mapper, whose results are computed while they are read.
 */
#include <gmock/gmock.h>

#include "service/wiring/implements_factory.h"
#include "service/wiring/mapper.h"

namespace selvik::kitchen {

struct IOven {
    virtual ~IOven() = default;
    virtual int Heat() = 0;
};
struct Oven : IOven {
    int Heat() override { return 200; }
};

struct Cook {
    Cook() = default;
    explicit Cook(std::shared_ptr<IOven> oven) : oven(std::move(oven)) {}
    std::shared_ptr<IOven> oven;
};

// Heater lacks the leading "I", and Stove matches IStove by name without deriving from it, so each
// leads to its own error.
struct Heater : IOven {};
struct IStove : IOven {};
struct Stove {};

namespace {

using ImplementsFactory::Add;
using ImplementsFactory::Create;
using testing::ElementsAre;

// Collects the texts from the outermost error to the innermost cause. The recursion ends at an
// error with nothing nested, for which rethrow_if_nested does nothing.
void Unfold(const std::exception& error, std::vector<std::string>& texts) {
    texts.emplace_back(error.what());
    try {
        std::rethrow_if_nested(error);
    } catch (const std::exception& cause) {
        Unfold(cause, texts);
    }
}

template <class T>
std::vector<std::string> FailureOfCreating() {
    std::vector<std::string> texts;
    try {
        Create<T>();
    } catch (const std::exception& error) {
        Unfold(error, texts);
    }
    return texts;
}

TEST(ImplementsFactory, BuildsAFreshGraphWithTheFullestConstructor) {
    Add<Oven, IOven>();
    Add<Cook>();
    Add<Cook, Cook, IOven>();
    // The plain constructor is entered again after the fuller one, so neither the order nor a
    // repeat may decide which is used.
    Add<Cook>();
    const auto first = Create<Cook>(), second = Create<Cook>();
    ASSERT_TRUE(first->oven);
    EXPECT_EQ(first->oven->Heat(), 200);
    EXPECT_NE(first->oven, second->oven);
}

// Needs a factory without entries for Cook and Oven at its start; each step then enters one more
// piece and moves the failure further on.
TEST(ImplementsFactory, SaysWhatIsMissingAndRemembersNoFailure) {
    EXPECT_THAT(FailureOfCreating<Cook>(), ElementsAre("型「Cook」のコンストラクタ取得に失敗しました。",
                                                       "型「Cook」のコンストラクタが見つかりませんでした。"));
    Add<Cook, Cook, IOven>();
    EXPECT_THAT(FailureOfCreating<Cook>(), ElementsAre("型「Cook」のコンストラクタ引数一覧の生成に失敗しました。",
                                                       "型「IOven」の実装クラスの取得に失敗しました。",
                                                       "型「selvik.kitchen.Oven」が見つかりませんでした。",
                                                       "no class selvik.kitchen.Oven was entered for IOven: enter it "
                                                       "with ImplementsFactory::Add<Oven, IOven, ...>() in its "
                                                       "layer's registry, naming the interfaces of its constructor's "
                                                       "parameters"));
    Add<Oven, IOven>();
    EXPECT_THAT(FailureOfCreating<Cook>(), ElementsAre());

    Add<Stove>();
    EXPECT_EQ(FailureOfCreating<IStove>().at(1),
              "クラス「selvik.kitchen.Stove」はインターフェース「IStove」を実装していません。");
    EXPECT_EQ(FailureOfCreating<Heater>().at(1),
              "指定されたインターフェース「Heater」は「I」で始まらないため、実装クラスの名前を検索できません。");
}

TEST(Mapper, MapsASequenceAsItIsWalked) {
    struct Doubler : Mapper<int, int> {
        using Mapper::Map;
        int Map(const int& number) const override { return number * 2; }
    } doubler;
    std::vector numbers{1, 2};
    const auto doubled = doubler.Map(numbers);
    // Changed after the call to Map, yet the result holds 5 * 2 = 10: the mapped range reads the
    // vector on each walk, so the vector must outlive it.
    numbers[1] = 5;
    EXPECT_THAT(std::vector(doubled.begin(), doubled.end()), ElementsAre(2, 10));
}

}  // namespace
}  // namespace selvik::kitchen
