#include "scripted_host.h"

int ScriptedHost::ShowMsg(const QString& text, int kind, int buttons, int def)
{
  const int r = answers.isEmpty() ? DefaultResult(buttons, def) : answers.dequeue();
  shown.append({text, kind, buttons, def, r});
  return r;
}

QString ScriptedHost::openFileName(const QString&, const QString&, const QString&)
{
  return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString ScriptedHost::saveFileName(const QString&, const QString&, const QString&, const QString&)
{
  return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QStringList ScriptedHost::texts() const
{
  QStringList l;
  for (const ShownMessage& m : shown) l.append(m.text);
  return l;
}
