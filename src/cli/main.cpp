#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
  QCoreApplication a(argc, argv);
  const QStringList args = a.arguments();
  QTextStream out(stdout);
  if (args.size() == 2 && args.at(1) == QStringLiteral("--version")) {
    out << PENMOOR_VERSION << '\n';
    return 0;
  }
  QTextStream(stderr) << "usage: penmoor-cli --version\n";
  return 2;
}
