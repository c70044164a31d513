/*
 * Puts the program's questions behind Prompts: prompts() returns the replacement set by
 * install_prompts, or else Qt dialogs parented to the active window. Message styles map to an icon
 * and buttons through a table. File filters written as description|patterns pairs become Qt's form
 * through qt_name_filters. message and ask_text go through prompts(), so a replacement answers
 * them too.
 */
#include "editor/prompts.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>

#include "editor/figure_size_dialog.h"
#include "editor/file_names.h"
#include "editor/item_dialog.h"
#include "editor/text_8bit.h"
#include "editor/texts_dialog.h"

namespace solvane {

const QString kSequenceFilter = QStringLiteral(
    "Sequences files (*.SEQ)|*.SEQ|"
    "FASTA and other sequence files (*.SEQ *.seq *.fasta *.fa *.faa *.fas *.txt)|"
    "*.SEQ;*.seq;*.fasta;*.fa;*.faa;*.fas;*.txt|"
    "All files (*.*)|*.*");
namespace {

struct StyleLook {
  MessageStyle style;
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
};

constexpr StyleLook kStyles[] = {
    {MessageStyle::OkOnly, QMessageBox::NoIcon, QMessageBox::Ok},
    {MessageStyle::Error, QMessageBox::Critical, QMessageBox::Ok},
    {MessageStyle::QuestionYesNoCancel, QMessageBox::Question,
     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
    {MessageStyle::QuestionYesNo, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No},
    {MessageStyle::Warning, QMessageBox::Warning, QMessageBox::Ok},
    {MessageStyle::Information, QMessageBox::Information, QMessageBox::Ok},
};

class DialogPrompts : public Prompts {
 public:
  Answer message_box(const QString& text, MessageStyle style, const QString& caption) override {
    // A style missing from kStyles falls back to the first entry, a plain OK box.
    StyleLook look = kStyles[0];
    for (const StyleLook& each : kStyles) {
      if (each.style == style) look = each;
    }
    // A label shows a CR as a stray glyph: line ends become plain line feeds on screen.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(look.icon, caption, shown, look.buttons, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    // Escape answers Cancel when the box has it, or else No.
    if (look.buttons & QMessageBox::Cancel) {
      box.setEscapeButton(QMessageBox::Cancel);
    } else if (look.buttons & QMessageBox::No) {
      box.setEscapeButton(QMessageBox::No);
    }
    const int pressed = box.exec();
    if (pressed == QMessageBox::Yes) return Answer::Yes;
    if (pressed == QMessageBox::No) return Answer::No;
    if (pressed == QMessageBox::Cancel) return Answer::Cancel;
    // Any other result, OK included, is reported as Ok.
    return Answer::Ok;
  }

  QByteArray open_file(const QString& title, const QString& filter, int filter_index) override {
    const QStringList filters = qt_name_filters(filter).split(QStringLiteral(";;"));
    // filter_index counts from 1; an index with no filter leaves selected empty.
    QString selected = filters.value(filter_index - 1);
    // A URL, not a file name: the desktop's file dialogs hand over the name's bytes in it.
    return local_file_name(QFileDialog::getOpenFileUrl(QApplication::activeWindow(), title, QUrl(),
                                                       filters.join(QStringLiteral(";;")),
                                                       &selected));
  }

  QByteArray save_file(const QString& title, const QString& filter,
                       const QByteArray& suggested) override {
    // The suggested bytes are decoded as a local file name and proposed as a file URL.
    const QUrl proposed = QUrl::fromLocalFile(QFile::decodeName(suggested));
    return local_file_name(QFileDialog::getSaveFileUrl(QApplication::activeWindow(), title,
                                                       proposed, qt_name_filters(filter)));
  }

  std::optional<FigureSize> figure_size(const FigureSize& proposed,
                                        const QString& limits) override {
    return ask_figure_size(proposed, limits, QApplication::activeWindow());
  }

  std::optional<int> choose_item(const QString& title, const QString& label,
                                 const QStringList& items) override {
    return ask_item(title, label, items, QApplication::activeWindow());
  }

  std::optional<QStringList> ask_texts(const QString& title, const QString& label,
                                       const QStringList& fields,
                                       const QStringList& proposed) override {
    return ask_typed_texts(title, label, fields, proposed, QApplication::activeWindow());
  }
};

// Null while the real dialogs are in use; install_prompts(nullptr) returns to them.
Prompts* installed = nullptr;

}  // namespace

Prompts& prompts() {
  static DialogPrompts dialogs;
  return installed != nullptr ? *installed : dialogs;
}

void install_prompts(Prompts* replacement) {
  installed = replacement;
}

// Descriptions and patterns alternate, and a last description without patterns is dropped. Each
// pattern is offered as written and in lower case, each once, and *.* becomes *. So "Sequences
// files (*.SEQ)|*.SEQ|All files (*.*)|*.*" gives "Sequences files (*.SEQ *.seq);;All files (*)".
QString qt_name_filters(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (QString pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      if (pattern == QStringLiteral("*.*")) pattern = QStringLiteral("*");  // any name, dot or not
      // A filter that names both forms already offers each once.
      for (const QString& form : {pattern, pattern.toLower()}) {
        if (!patterns.contains(form)) patterns << form;
      }
    }
    QString description = parts[i];
    const int bracket = description.indexOf(QLatin1Char('('));
    if (bracket >= 0) description = description.left(bracket).trimmed();
    filters << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                   QLatin1Char(')');
  }
  return filters.join(QStringLiteral(";;"));
}

std::optional<QString> ask_text(const QString& title, const QString& label, const QString& field,
                                const QString& proposed) {
  const std::optional<QStringList> typed = prompts().ask_texts(title, label, {field}, {proposed});
  // No answer, or one with no fields, gives nothing; otherwise the first field's text.
  if (!typed || typed->isEmpty()) return std::nullopt;
  return typed->front();
}

Answer message(const QString& text, MessageStyle style) {
  // Every message carries the program's name as its caption.
  return prompts().message_box(text, style, program_name());
}

}  // namespace solvane
