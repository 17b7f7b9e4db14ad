#pragma once
// The box shown while the converter runs: "正在生成 .swf 文件……" with Cancel. It runs a
// modal loop, so the studio keeps painting and its timers keep firing, and it closes by
// itself (IDOK) once the process has ended; Cancel answers IDCANCEL while it still runs.

#include "platform/owl/Dialog.h"

#include <memory>

class ChildProcess;

class ConverterWaitDialog : public TDialog {
public:
    enum : int { ResourceId = 27110, MessageId = 101 };

    ConverterWaitDialog(TWindow* parent, std::shared_ptr<ChildProcess> process);
    ~ConverterWaitDialog() override;

    // IDOK once the process ended (at once when it had ended), IDCANCEL when cancelled.
    int Execute() override;
    void SetupWindow() override;

private:
    std::shared_ptr<ChildProcess> process_;
};
