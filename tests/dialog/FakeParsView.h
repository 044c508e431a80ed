// A ParsView made of plain fields, with scripted answers for the dialogs.
#pragma once

#include "settings/dialog/ParsView.h"

#include <deque>
#include <map>
#include <stdexcept>

namespace veska::test {

class FakeParsView : public ParsView {
public:
    std::map<ParsControl, std::string> captions, hints;
    std::vector<std::string> items;
    std::int32_t selected = -1;
    std::string comboText;
    std::string memo; // lines joined by "\n", as a text box holds them
    bool memoLost = false;
    std::map<ParsControl, bool> checks;
    std::map<ParsControl, std::int32_t> positions;
    std::map<ParsControl, std::string> spinTexts;
    std::map<ParsControl, TColor> colors;

    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<DialogAnswer> presets; // the answer Enter would give, per question
    std::deque<DialogAnswer> answers;
    std::deque<std::optional<std::filesystem::path>> openResults, saveResults;
    std::vector<FileDialogRequest> openRequests, saveRequests;
    std::deque<std::optional<TColor>> colorResults;
    std::vector<TColor> colorStarts;
    std::vector<bool> aboutShown;
    int repaints = 0;

    void SetCaption(ParsControl c, const std::string& text) override { captions[c] = text; }
    void SetHint(ParsControl c, const std::string& text) override { hints[c] = text; }
    void Repaint() override { ++repaints; }

    void ComboSetItems(const std::vector<std::string>& all) override {
        items = all;
        selected = -1;
        comboText.clear();
    }
    void ComboAddItem(const std::string& text) override { items.push_back(text); }
    void ComboDeleteItem(std::int32_t index) override {
        items.erase(items.begin() + index);
        selected = -1;
    }
    void ComboSetItem(std::int32_t index, const std::string& text) override {
        items.at(static_cast<std::size_t>(index)) = text;
    }
    void ComboSelect(std::int32_t index) override {
        selected = index;
        comboText = index >= 0 ? items.at(static_cast<std::size_t>(index)) : std::string();
    }
    void ComboSetText(const std::string& text) override { comboText = text; }

    std::string MemoText(bool& lost) override {
        lost = memoLost;
        return memo;
    }
    void SetMemoLines(const std::vector<std::string>& lines) override {
        memo.clear();
        for (std::size_t i = 0; i < lines.size(); ++i)
            memo += (i ? "\n" : "") + lines[i];
    }

    void SetChecked(ParsControl c, bool v) override { checks[c] = v; }
    bool Checked(ParsControl c) override { return checks.at(c); }
    void SetPosition(ParsControl c, std::int32_t v) override { positions[c] = v; }
    std::int32_t Position(ParsControl c) override { return positions.at(c); }
    void SetSpinValue(ParsControl c, std::int32_t v) override { spinTexts[c] = std::to_string(v); }
    std::string SpinText(ParsControl c) override { return spinTexts.at(c); }
    void SetColor(ParsControl c, TColor v) override { colors[c] = v; }

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    DialogAnswer AskYesNoCancel(const std::string& text, DialogAnswer preset) override {
        questions.push_back(text);
        presets.push_back(preset);
        return Next(answers, "question");
    }
    std::optional<std::filesystem::path> RunOpenDialog(const FileDialogRequest& r) override {
        openRequests.push_back(r);
        return Next(openResults, "open dialog");
    }
    std::optional<std::filesystem::path> RunSaveDialog(const FileDialogRequest& r) override {
        saveRequests.push_back(r);
        return Next(saveResults, "save dialog");
    }
    std::optional<TColor> RunColorDialog(TColor initial) override {
        colorStarts.push_back(initial);
        return Next(colorResults, "colour dialog");
    }
    void ShowAbout(bool russian) override { aboutShown.push_back(russian); }

private:
    template <class T> static T Next(std::deque<T>& queue, const char* what) {
        if (queue.empty()) throw std::logic_error(std::string("unexpected ") + what);
        T v = queue.front();
        queue.pop_front();
        return v;
    }
};

} // namespace veska::test
