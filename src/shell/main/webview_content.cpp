/*
 * Runs a web view that exists only between LoadURL and Close, while the buttons, the progress bar
 * and the status watch belong to the component itself. LoadURL also suspends the agreement check,
 * and Close restores it.
 */
#include "shell/main/webview_content.h"

#include "platform/render/screen.h"
#include "platform/tasks/waits.h"
#include "service/status/server_status_checker.h"
#include "service/web/web_constants.h"

namespace selvik {

void WebviewContent::OnCreate() {
    backButton->Clicks().Subscribe([this] { webViewObject->GoBack(); }).AddTo(*this);
    forwardButton->Clicks().Subscribe([this] { webViewObject->GoForward(); }).AddTo(*this);
    reloadButton->Clicks().Subscribe([this] { webViewObject->Reload(); }).AddTo(*this);
    closeButton->Clicks().Subscribe([this] { Close(); }).AddTo(*this);
}

void WebviewContent::LoadURL(const std::string& url) {
    Owner().SetActive(true);
    ServerStatusChecker::Instance().DisableAgreementCheck = true;
    auto& object = SceneObject::Create("WebView", &Owner());
    // Behind the bars, whose shadows and progress line fall on it; its margins keep the page off them.
    object.SetSiblingIndex(0);
    webViewObject = object.AddComponent<WebView>();
    webViewObject->SetSite(WebConstants::WEB_BASE_URL());
    webViewObject->SetVisible(true);
    webViewObject->Load(url);
    marginStep = StartRoutine(SetMargins());
}

Routine WebviewContent::SetMargins() {
    co_await Until([this] { return headerRect->Size().y > 0; });
    const int height = static_cast<int>(headerRect->Size().y);
    const glm::ivec2 screen = Screen::Size();
    // The division drops the fraction: 1080 by 2400 gives 2 and the full header height, 1080 by
    // 1920 gives 1 and half of it. A width of zero counts as 0 and avoids dividing by it.
    const int ratio = screen.x == 0 ? 0 : screen.y / screen.x;
    const auto margin = static_cast<float>(ratio >= 2 ? height : height / 2);
    webViewObject->SetMargins({.top = margin, .bottom = margin});
}

void WebviewContent::Close() {
    statusWatch.Dispose();
    // Otherwise a routine still waiting for the header's height would go on to set margins on the
    // destroyed web view.
    marginStep.Stop();
    ServerStatusChecker::Instance().DisableAgreementCheck = false;
    Owner().SetActive(false);
    if (webViewObject) webViewObject->Owner().Destroy();
}

void WebviewContent::OnUpdate() {
    if (!webViewObject) return;
    backButton->SetInteractable(webViewObject->CanGoBack());
    forwardButton->SetInteractable(webViewObject->CanGoForward());
    const int progress = webViewObject->Progress();
    // A progress of 45 fills 0.45 of the bar; a finished page empties it, so no full line stays
    // behind.
    progressBar->SetFill(progress >= 100 ? 0 : static_cast<float>(progress) / 100);
}

void WebviewContent::OnPause(bool isPaused) {
    if (!isPaused && webViewObject) webViewObject->Reload();
    // Dropping the old watch before making a new one keeps a single watch, however often the app
    // pauses and resumes.
    statusWatch.Dispose();
    statusWatch = ServerStatusChecker::Instance()
                      .ServerStatusProperty()
                      .Filter([](ServerStatus status) { return status != ServerStatus::Normal; })
                      .First()
                      .Subscribe([this] { Close(); })
                      .AddTo(*this);
}

}  // namespace selvik
