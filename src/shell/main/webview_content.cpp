#include "shell/main/webview_content.h"

#include "service/status/server_status_checker.h"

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
    // Behind the bars, whose shadows and progress line fall on it.
    object.SetSiblingIndex(0);
    webViewObject = object.AddComponent<WebView>();
    const float margin = headerRect->PreferredHeight(0);
    webViewObject->SetMargins({.top = margin, .bottom = margin});
    webViewObject->Load(url);
}

void WebviewContent::Close() {
    statusWatch.Dispose();
    ServerStatusChecker::Instance().DisableAgreementCheck = false;
    Owner().SetActive(false);
    if (webViewObject) webViewObject->Owner().Destroy();
}

void WebviewContent::OnUpdate() {
    if (!webViewObject) return;
    backButton->SetInteractable(webViewObject->CanGoBack());
    forwardButton->SetInteractable(webViewObject->CanGoForward());
    const int progress = webViewObject->Progress();
    progressBar->SetFill(progress >= 100 ? 0 : static_cast<float>(progress) / 100);
}

void WebviewContent::OnPause(bool isPaused) {
    if (!isPaused && webViewObject) webViewObject->Reload();
    statusWatch.Dispose();
    statusWatch = ServerStatusChecker::Instance()
                      .ServerStatusProperty()
                      .Filter([](ServerStatus status) { return status != ServerStatus::Normal; })
                      .First()
                      .Subscribe([this] { Close(); })
                      .AddTo(*this);
}

}  // namespace selvik
