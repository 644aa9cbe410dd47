#pragma once
// The browse as the tests drive it: created through the host's menu with the stand-in editor,
// on company `empresa`, the year 2026 and every situation box checked; saves as the editor's
// save does (post, apply, commit, all or nothing).

#include "tests/sales_invoices/NotaAvulsaFixture.h"

#include "framework/Registro.h"
#include "platform/db/TransactionScope.h"
#include "sales_invoices/RegrasNotaAvulsa.h"
#include "sales_invoices/U_Nota_Avulsa.h"

#include <QCheckBox>
#include <QDateEdit>

#include <memory>

namespace trelm::test {

class NotaAvulsaBrowseTest : public NotaAvulsaTest {
protected:
    void SetUp() override
    {
        NotaAvulsaTest::SetUp();
        anterior_ = sales_invoices::Janelas_NotaAvulsa();
        sales_invoices::Janelas_NotaAvulsa().notaAvulsaDetalhe = [this](TF_Nota_Avulsa&) {
            auto e = std::make_unique<EditorNotaFalso>();
            editor_ = e.get();
            return e;
        };
    }
    void TearDown() override
    {
        browse_.reset();
        sales_invoices::Janelas_NotaAvulsa() = anterior_;
        NotaAvulsaTest::TearDown();
    }

    TF_Nota_Avulsa& abre(int empresa = 1, bool mostra = false)
    {
        browse_.reset(dynamic_cast<TF_Nota_Avulsa*>(CriaJanelaMenu(QString::fromUtf8("Fiscal/Nota Fiscal de Saída Manual"), nullptr)));
        EXPECT_TRUE(browse_);
        if (mostra)
            browse_->show();
        browse_->AbreEmpresas(empresa);
        browse_->ADTDataInicial->setDate(QDate(2026, 1, 1));
        browse_->ADTDataFinal->setDate(QDate(2026, 12, 31));
        for (QCheckBox* c : {browse_->CkbAbertas, browse_->CkbDivergentes, browse_->CkbEmEmissao, browse_->CkbEmitidas,
                             browse_->CkbCanceladas, browse_->CkbDenegadas})
            c->setChecked(true);
        const db::Result p = sessao().execute(
            QStringLiteral("SELECT UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, TIPO_EMISSOR FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
            db::Params().set(QStringLiteral("E"), empresa));
        browse_->utiliza_nfe = p.value(0, 0).toInt();
        browse_->tipo_ambiente = p.value(0, 1).toInt();
        browse_->tipo_emissor = p.value(0, 2).toInt();
        browse_->B_LocalizaClick();
        return *browse_;
    }
public:
    dataset::Query& notas() { return *browse_->Q_Nota_Saida; }
    void vaiPara(int chave) { ASSERT_TRUE(notas().locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), chave)); }
    void define(const char* campo, const QVariant& v) { notas().fieldByName(QString::fromLatin1(campo)).setValue(v); }
    QVariant campo(const char* c) { return notas().fieldByName(QString::fromLatin1(c)).value(); }
    static void grava(dataset::Query& q)
    {
        db::TransactionScope t(*q.session());
        q.post();
        q.applyUpdates();
        t.commit();
        q.commitUpdates();
        sales_invoices::MostraAvisoNumero(); // as the editor's save does
    }
    // A new note of company 1 and category 1, numbered, ready to post.
    void novaNota()
    {
        notas().append();
        define("SEQUENCIAL_CATEGORIA_PEDIDO", 1);
        define("CODIGO_CLIENTE", 10);
        browse_->ValidarCategoria_ComValidacao();
    }

protected:
    std::unique_ptr<TF_Nota_Avulsa> browse_;
    EditorNotaFalso* editor_ = nullptr; // valid while the browse lives
    sales_invoices::JanelasNotaAvulsa anterior_;
};

} // namespace trelm::test
