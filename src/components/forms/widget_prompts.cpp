#include "components/forms/widget_prompts.h"

#include "components/forms/modal.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <map>

namespace {

/// Longer messages, such as those that quote a statement, would push the buttons off the screen.
constexpr int mostCharacters = 1500;
constexpr int mostLines = 25;

const std::map<MessageKind, std::pair<QMessageBox::Icon, QString>> kinds{
    {MessageKind::Warning, {QMessageBox::Warning, "Aviso"}},
    {MessageKind::Error, {QMessageBox::Critical, "Erro"}},
    {MessageKind::Information, {QMessageBox::Information, "Informação"}},
    {MessageKind::Confirmation, {QMessageBox::Question, "Confirmação"}},
    {MessageKind::Custom, {QMessageBox::NoIcon, {}}},
};

const std::map<Button, QString> buttonTexts{
    {Button::Yes, "&Sim"},
    {Button::No, "&Não"},
    {Button::Ok, "OK"},
    {Button::Cancel, "&Cancelar"},
    {Button::Abort, "&Abortar"},
    {Button::Retry, "&Repetir"},
    {Button::Ignore, "&Ignorar"},
    {Button::All, "&Todos"},
    {Button::NoToAll, "Nã&o para todos"},
    {Button::YesToAll, "Sim &para todos"},
    {Button::Help, "A&juda"},
    {Button::Close, "&Fechar"},
};

void SetMessage(QMessageBox& box, const QString& text)
{
    const QString start = text.left(mostCharacters).section(u'\n', 0, mostLines - 1);
    box.setTextFormat(Qt::PlainText);
    box.setText(start == text ? text : start + "…");
    if (start != text)
        box.setDetailedText(text);
}

QPushButton* FirstOffered(const QMap<Button, QPushButton*>& offered, std::initializer_list<Button> preference)
{
    const auto found = std::ranges::find_if(preference, [&](Button button) { return offered.contains(button); });
    return found == preference.end() ? offered.first() : offered[*found];
}

} // namespace

Button WidgetPrompts::Show(const Prompt& prompt)
{
    return *Wait(prompt, {}, {});
}

std::optional<Button> WidgetPrompts::Wait(const Prompt& prompt, const std::function<bool()>& finished,
                                          std::chrono::milliseconds interval)
{
    const auto& [icon, caption] = kinds.at(prompt.kind);
    QMessageBox box(FrontWindow());
    box.setIcon(icon);
    box.setWindowTitle(prompt.caption.isEmpty() ? caption : prompt.caption);

    // Sharing one role keeps the buttons in the order asked for.
    QMap<Button, QPushButton*> offered;
    for (const Button button : prompt.buttons.isEmpty() ? QList{Button::Ok} : prompt.buttons)
        offered[button] = box.addButton(buttonTexts.at(button), QMessageBox::AcceptRole);
    SetMessage(box, prompt.text);
    box.setDefaultButton(
        FirstOffered(offered, {prompt.defaultButton.value_or(Button::Ok), Button::Yes, Button::Retry}));
    QPushButton* escape = FirstOffered(offered, {Button::Cancel, Button::No, Button::Close, Button::Abort});
    box.setEscapeButton(escape);

    QTimer poll;
    bool closedByItself = false;
    if (finished) {
        QObject::connect(&poll, &QTimer::timeout, &box, [&] {
            if (finished()) {
                closedByItself = true;
                box.done(0);
            }
        });
        poll.start(interval);
    }
    RunModal(box);
    if (closedByItself)
        return std::nullopt;
    return offered.key(qobject_cast<QPushButton*>(box.clickedButton()), offered.key(escape));
}

std::optional<QString> WidgetPrompts::AskText(const QString& caption, const QString& label, const QString& initial)
{
    QInputDialog dialog(FrontWindow());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(label);
    dialog.setTextValue(initial);
    dialog.findChild<QLabel*>()->setTextFormat(Qt::PlainText);
    dialog.resize(dialog.sizeHint().expandedTo({dialog.fontMetrics().averageCharWidth() * 50, 0}));
    return RunModal(dialog) == QDialog::Accepted ? std::optional(dialog.textValue()) : std::nullopt;
}

std::optional<QString> WidgetPrompts::AskFile(const FilePrompt& prompt)
{
    QFileDialog dialog(FrontWindow(), prompt.caption, prompt.path, prompt.filter);
    dialog.setDefaultSuffix(prompt.defaultSuffix);
    switch (prompt.mode) {
    case FilePrompt::Open: dialog.setFileMode(QFileDialog::ExistingFile); break;
    case FilePrompt::Save: dialog.setAcceptMode(QFileDialog::AcceptSave); break;
    case FilePrompt::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    return RunModal(dialog) == QDialog::Accepted ? std::optional(dialog.selectedFiles().value(0)) : std::nullopt;
}
