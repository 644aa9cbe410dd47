#pragma once
// Qt's item-model checker on a model for the life of this object: it checks the model when
// attached and at every change the model signals (rows inserted, removed, reset, data changed).
// Each complaint fails the running test. Programs that use it link Qt6::Test.

#include <QAbstractItemModelTester>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace trelm::test {

class ModelChecker {
public:
    explicit ModelChecker(QAbstractItemModel* model)
    {
        atual() = this;
        anterior_ = qInstallMessageHandler(&ModelChecker::mensagem);
        tester_ = std::make_unique<QAbstractItemModelTester>(model,
                                                             QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    ~ModelChecker()
    {
        tester_.reset();
        qInstallMessageHandler(anterior_);
        atual() = nullptr;
        EXPECT_TRUE(falhas_.isEmpty()) << "the item-model checker found:\n" << falhas_.join('\n').toStdString();
    }
    ModelChecker(const ModelChecker&) = delete;
    ModelChecker& operator=(const ModelChecker&) = delete;

private:
    static ModelChecker*& atual()
    {
        static ModelChecker* c = nullptr;
        return c;
    }
    static void mensagem(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto)
    {
        ModelChecker* c = atual();
        if (c && contexto.category && qstrcmp(contexto.category, "qt.modeltest") == 0) {
            if (tipo != QtDebugMsg && tipo != QtInfoMsg)
                c->falhas_ << texto;
            return;
        }
        if (c && c->anterior_)
            c->anterior_(tipo, contexto, texto);
    }

    QtMessageHandler anterior_ = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester_;
    QStringList falhas_;
};

} // namespace trelm::test
