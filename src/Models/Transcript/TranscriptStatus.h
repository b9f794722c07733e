#pragma once

// Which status elements the transcript shows around its message rows: the history
// loading row or the empty-state row at the top, the starting-work card or the typing row
// after the rows, and the reconnect and error banners between transcript and composer.
// Each follows the chat model's flags and holds nothing of its own.
struct TranscriptStatus {
    struct Chat {
        bool isThinking = false;
        bool isAwaitingBackgroundRun = false;
        bool isReconnecting = false;
        bool historyLoaded = false;
        bool historyReconciled = false;
        bool hasMessages = false;
        bool hasError = false;
        bool lastRowShowsRunningProgress = false;
    };

    bool loadingRow = false;
    bool emptyRow = false;
    bool startingWorkCard = false;
    bool typingRow = false;
    bool reconnectBanner = false;
    bool errorBanner = false;

    static TranscriptStatus of(const Chat& chat)
    {
        TranscriptStatus out;
        if (!chat.isThinking) {
            out.loadingRow = !chat.historyLoaded || (!chat.hasMessages && !chat.historyReconciled);
            out.emptyRow = !out.loadingRow && !chat.hasMessages && chat.historyReconciled;
        }
        const bool working = chat.isThinking && !chat.lastRowShowsRunningProgress;
        out.startingWorkCard = working && chat.isAwaitingBackgroundRun;
        out.typingRow = working && !chat.isAwaitingBackgroundRun;
        out.reconnectBanner = chat.isReconnecting;
        out.errorBanner = chat.hasError;
        return out;
    }

    bool operator==(const TranscriptStatus&) const = default;
};
