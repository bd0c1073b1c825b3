/*
 * Connects the bars around the pages with the rest of the main scene. Footer taps arrive as an
 * index and become calls on the page manager, while the navigation bar picks the typeface from the
 * title's characters.
 */
#include "shell/main/bars.h"

#include "shell/main/user_main_page_manager.h"

namespace selvik {
namespace {

/// "A" to "z" takes in the signs between the two alphabets, the underscore among them.
bool IsAlphanumeric(char c) { return (c >= 'A' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

// The index is the button's place in the row; one above 2 does nothing.
void OnTabClicked(int index) {
    const auto& pages = UserMainPageManager::Instance;
    if (index == 0) pages->OnClickTicketTab();
    if (index == 1) pages->OnClickProfileTab();
    if (index == 2) pages->OnClickSettingTab();
}

}  // namespace

void FooterController::Init() { tabButtonsController->OnTabButtonClicked().Subscribe(OnTabClicked).AddTo(*this); }

void FooterController::SetShown(bool isShown) { Owner().SetActive(isShown); }

void NavigationBar::SetTitle(std::string title) {
    // One character outside the set decides: "Ticket" passes, but "My Page" fails on its space and
    // is set in bold.
    const bool isAlphanumeric = std::ranges::all_of(title, IsAlphanumeric);
    headerTitle->SetFont(isAlphanumeric ? alphanumericFont : japaneseFont);
    headerTitle->SetItalic(isAlphanumeric);
    headerTitle->SetBold(!isAlphanumeric);
    headerTitle->SetText(std::move(title));
}

void NavigationBar::SetBackButtonEnabled(bool isShown) { backButton->Owner().SetActive(isShown); }

void NavigationBar::SetShown(bool isShown) { Owner().SetActive(isShown); }

}  // namespace selvik
