/*
 * Holds the YAML for four full screens and one list row as raw string constants, which the widgets
 * test parses into templates and instantiates. The test finds widgets by the names and the visible
 * texts written here, so changing either also means changing the steps that look for them.
 * Backslashes pass through a raw string untouched: the \n inside a double-quoted YAML text becomes
 * a line break only when the YAML is parsed, and without those quotes it would stay two
 * characters.
 */
#pragma once

// Screens that are made of nothing but the theme's pieces.
namespace selvik::gallery {

// The order of the four fields matters: the test taps the mail field once and then reaches
// password, nickname and message by Tab alone. Register starts non-interactable and nothing in the
// YAML links it to Consent; the test makes that link in code. The nickname the test enters,
// 星野ひかり✨, has 6 characters, so it stays under the limit of 12.
constexpr auto FORM = R"(
template: UI/Pieces/Screen
children:
  - {template: UI/Pieces/HeaderBar, Label: {text: プロフィール登録}}
  - template: UI/Pieces/ScrollArea
    overrides:
      Content:
        children:
          - Label: {<<: $title, text: ようこそ、ライブの世界へ}
          - Label: {<<: $body, color: $muted, text: 会場で使うお名前などを入力してください。}
          - template: UI/Pieces/Card
            children:
              - {template: UI/Pieces/TextField, name: Mail, Label: {text: メールアドレス}, TextField: {placeholder: fan@example.com}}
              - {template: UI/Pieces/TextField, name: Password, Label: {text: パスワード}, TextField: {placeholder: 8文字以上, password: true}}
              - {template: UI/Pieces/TextField, name: Nickname, Label: {text: ニックネーム}, TextField: {placeholder: 12文字まで, lengthLimit: 12}}
              - {template: UI/Pieces/TextArea, name: Message, Label: {text: ひとこと}, TextField: {placeholder: 応援メッセージをどうぞ}}
          - {template: UI/Pieces/CheckBox, name: Consent, Label: {text: 利用規約とプライバシーポリシーに同意する}}
          - {template: UI/Pieces/PrimaryButton, name: Register, Label: {text: 登録する}, Button: {interactable: false}}
          - {template: UI/Pieces/SecondaryButton, Label: {text: アカウントをお持ちの方}}
          - {template: UI/Pieces/TextButton, Label: {text: パスワードをお忘れの方}}
)";

// Several starting values are what the test measures against. Flat is on, so choosing VR in the
// same ToggleGroup has to switch it off. The slider starts at 3 of 10 in whole steps, which the
// test's drag length relies on. Amount has no text of its own and is written from the slider's
// value. Popup is the last child, floating and inactive, so the rest of the menu can be used until
// the test activates it. The popup's price text needs its quotes for the comma too, which would
// otherwise end the entry inside the braces.
constexpr auto MENU = R"(
template: UI/Pieces/Screen
children:
  - template: UI/Pieces/HeaderBar
    Label: {text: メニュー}
    overrides: {Back: {active: false}}
    children:
      - {template: UI/Pieces/IconButton, Icon: {name: bell}, children: [{template: UI/Pieces/Dot}]}
  - template: UI/Pieces/ScrollArea
    overrides:
      Content:
        children:
          - template: UI/Pieces/ListCard
            children:
              - {template: UI/Pieces/ListRow, Icon: {name: account}, Label: {text: アカウント設定}}
              - {template: UI/Pieces/Divider}
              - {template: UI/Pieces/ListRow, Icon: {name: history}, Label: {text: COIN履歴}}
              - {template: UI/Pieces/Divider}
              - template: UI/Pieces/ListRow
                Icon: {name: bell}
                Label: {text: お知らせ}
                children: [{template: UI/Pieces/Badge, Label: {text: NEW}}]
          - template: UI/Pieces/Card
            Column: {spacing: 8}
            children:
              - {template: UI/Pieces/Switch, name: Notify, Label: {text: アプリ通知}}
              - {template: UI/Pieces/Switch, Label: {text: バイブレーション}, Toggle: {isOn: true}}
              - {template: UI/Pieces/Switch, Label: {text: ボイスチャット}, Toggle: {interactable: false}}
              - {Box: {margin: {top: 24}}, Label: {<<: $caption, bold: true, text: 視聴モード}}
              - Row: {}
                ToggleGroup: {}
                children:
                  - {template: UI/Pieces/Choice, name: Flat, Box: {width: fill}, Label: {text: 2D}, Toggle: {isOn: true}}
                  - {template: UI/Pieces/Choice, name: Goggles, Box: {width: fill}, Label: {text: VR}}
          - template: UI/Pieces/Card
            Column: {spacing: $tight}
            children:
              - {name: Amount, Label: {<<: $title, color: $gold, align: Center}}
              - {template: UI/Pieces/Slider, Slider: {max: 10, value: 3, wholeNumbers: true}}
              - Label: {<<: $caption, text: ダウンロード中… 64%}
              - {template: UI/Pieces/ProgressBar, Image: {fill: 0.64}}
          - template: UI/Pieces/ScrollStrip
            overrides:
              Content:
                children:
                  - {template: UI/Pieces/Chip, Label: {text: かわいい！}}
                  - {template: UI/Pieces/Chip, Label: {text: 最高🎉}}
                  - {template: UI/Pieces/Chip, Label: {text: アンコール！}}
                  - {template: UI/Pieces/Chip, Label: {text: ありがとう💖}}
                  - {template: UI/Pieces/Chip, Label: {text: また会おうね}}
                  - {template: UI/Pieces/Chip, Label: {text: おつかれさま}}
  - template: UI/Pieces/TabBar
    children:
      - {template: UI/Pieces/TabItem, Icon: {name: ticket}, Label: {text: チケット}}
      - {template: UI/Pieces/TabItem, Icon: {name: account}, Label: {text: プロフィール}}
      - {template: UI/Pieces/TabItem, Icon: {name: settings, color: $pink}, Label: {text: 設定, color: $pink}}
  - name: Popup
    active: false
    Box: {floating: true}
    Image: {color: $scrim}
    children:
      - template: UI/Pieces/PopupPanel
        children:
          - Label: {<<: $title, align: Center, text: チケットの購入}
          - Label: {<<: $body, align: Center, text: "1,200 COINを使って購入しますか？\n購入後のキャンセルはできません。"}
          - template: UI/Pieces/ButtonRow
            children:
              - {template: UI/Pieces/SecondaryButton, Label: {text: キャンセル}}
              - {template: UI/Pieces/PrimaryButton, Label: {text: 購入する}}
          - {template: UI/Pieces/CloseButton}
)";

// Eight cells in four columns make two rows, each 4 * 220 + 3 * 48 = 1024 wide. The first four
// show partial fills: two round ones that run in opposite directions, one upwards, and one that
// names no direction and takes the default. Three cells share the name Picture on purpose: the
// test gives the same texture to every image with that name, so another Picture cell would get it
// without a change to the test.
constexpr auto SHAPES = R"(
template: UI/Pieces/Screen
children:
  - {template: UI/Pieces/HeaderBar, Label: {text: コメント}}
  - template: UI/Pieces/ScrollArea
    overrides:
      Content:
        children:
          - {template: UI/Pieces/PlainTextField, TextField: {placeholder: コメントを入力}}
          - template: UI/Pieces/Card
            children:
              - Label: {<<: $body, markup: true, text: "次のコメントまで あと<size=96>3</size>秒"}
              - Grid: {columns: 4, cell: [220, 220], spacing: [48, 32]}
                children:
                  - Image: {color: $cyan, radius: $round, fill: 0.3, fillDirection: Clockwise}
                  - Image: {color: $pink, radius: $round, fill: 0.65, fillDirection: CounterClockwise}
                  - Image: {color: $gold, radius: $radius, fill: 0.7, fillDirection: Up}
                  - Image: {gradient: $cyanGradient, radius: $radius, fill: 0.7}
                  - {name: Picture, Image: {radius: $radius}}
                  - {name: Picture, Image: {radius: $round}}
                  - {name: Picture, Image: {radius: $round, color: $gold}}
                  - Image: {<<: $pinkShape, shadow: 32, shadowColor: $pinkGlow}
)";

// The list and the empty state share one box, and both are active from the start. Nothing here
// switches between them: whoever fills the list has to deactivate EmptyState as well.
constexpr auto HISTORY = R"(
template: UI/Pieces/Screen
children:
  - {template: UI/Pieces/HeaderBar, Label: {text: COIN履歴}}
  - Box: {height: fill}
    children:
      - {template: UI/Pieces/List}
      - {template: UI/Pieces/EmptyState, Icon: {name: history}, Label: {text: "履歴はまだありません。\nCOINを使うとここに表示されます。"}}
)";

// One row of the history list, not a screen. The test's filler writes to the row's labels by
// position, the number to the first and the title to the second, so a label added before or
// between them would shift the texts.
constexpr auto HISTORY_ROW = R"(
template: UI/Pieces/Card
Box: {padding: [36, 56]}
Column: {spacing: 4}
children:
  - {name: Number, Label: $caption}
  - {name: Title, Label: $strong}
)";

}  // namespace selvik::gallery
