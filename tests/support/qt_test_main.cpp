// GoogleTest entry point for window tests: one application object for the whole run.
#include <gtest/gtest.h>

#include <QApplication>

namespace {

// The offscreen platform warns about window features it does not have; that is not news.
void quiet_platform_warnings(QtMsgType type, const QMessageLogContext& context,
                             const QString& text) {
  if (text.startsWith(QStringLiteral("This plugin does not support"))) return;
  qt_message_output(type, context, text);
}

}  // namespace

int main(int argc, char* argv[]) {
  qInstallMessageHandler(quiet_platform_warnings);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
