// Every message box, prompt, file, folder and print dialog and every modal loop of the module
// goes through the dialogs seam, so that tests can answer them: the module's folders outside
// platform/ never call Qt's dialogs or a modal exec() themselves.
#include "tests/support/TestSettings.h"
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(DialogsSeam, NoModuleCodeOpensDialogsByItself)
{
    static const QRegularExpression forbidden(
        R"(\bQ(MessageBox|FileDialog|InputDialog|PrintDialog|ColorDialog|FontDialog)\b|(\.|->)exec\(\))");
    const QStringList folders{"shell",       "framework",   "invoicing",       "purchase_orders", "payables",
                              "edoc",        "sales_invoices", "receivables",  "bank_slips",      "payment_methods",
                              "integrations", "returns",    "service_proxies"};
    const QString raiz = QString::fromStdString(trelm::test::sourcePath(""));
    QStringList found;
    for (const QString& folder : folders) {
        QDirIterator it(raiz + folder, {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            int line = 0;
            while (!file.atEnd()) {
                ++line;
                const QString text = QString::fromUtf8(file.readLine());
                if (forbidden.match(text).hasMatch())
                    found << file.fileName().mid(raiz.size()) + ":" + QString::number(line) +
                                 ": " + text.trimmed();
            }
        }
    }
    EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
}
