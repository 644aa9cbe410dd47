#include "sales_invoices/U_NotaAvulsaDetalheItemExportacaoRemessa.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "payables/ControlesDesenhados.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "sales_invoices/ExportacaoItemNota.h"
#include "sales_invoices/SaidaCampo.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace trelm {

TF_NotaAvulsaDetalheItemExportacaoRemessa::TF_NotaAvulsaDetalheItemExportacaoRemessa(dataset::Query& vinculos, QWidget* parent)
    : TF_DetailGrid5(parent)
    , vinculos_(vinculos)
{
    setObjectName(QStringLiteral("F_NotaAvulsaDetalheItemExportacaoRemessa"));
    setWindowTitle(QString::fromUtf8("Detalhes Serviços Exportação"));
    resize(560, 220);
    auto* f = new QFormLayout(Corpo);
    DBEditnota = payables::desenho::edit(Corpo, "DBEditnota");
    btnNE = payables::desenho::botao(Corpo, "btnNE");
    btnNE->setAutoDefault(false);
    f->addRow(QString::fromUtf8("Chave Nota de Saída"), payables::desenho::linha(Corpo, {DBEditnota, btnNE}));
    edtNumeroRe = payables::desenho::edit(Corpo, "edtNumeroRe");
    edtNumeroRe->setMaxLength(20);
    f->addRow(QString::fromUtf8("Número R.E."), edtNumeroRe);
    edtQuantidadeExportada = payables::desenho::edit(Corpo, "edtQuantidadeExportada");
    f->addRow(QStringLiteral("Quantidade Exportada"), edtQuantidadeExportada);
    edtNotaSaida = payables::desenho::leitura(Corpo, "edtNotaSaida");
    f->addRow(QString::fromUtf8("Nota de Saída"), edtNotaSaida);
    edtSerie = payables::desenho::leitura(Corpo, "edtSerie");
    f->addRow(QString::fromUtf8("Série"), edtSerie);
    edtDataEmissao = payables::desenho::leitura(Corpo, "edtDataEmissao");
    f->addRow(QString::fromUtf8("Data Emissão"), edtDataEmissao);
    edtCliente = payables::desenho::leitura(Corpo, "edtCliente");
    f->addRow(QStringLiteral("Cliente"), edtCliente);

    ui::FieldBinding::numericEdit(DBEditnota, &vinculos_, QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
    ui::FieldBinding::lineEdit(edtNumeroRe, &vinculos_, QStringLiteral("NUMERO_RE"));
    ui::FieldBinding::numericEdit(edtQuantidadeExportada, &vinculos_, QStringLiteral("QUANTIDADE_EXPORTADA"));
    ui::FieldBinding::lineEdit(edtNotaSaida, &vinculos_, QStringLiteral("NOTA_SAIDA"));
    ui::FieldBinding::lineEdit(edtSerie, &vinculos_, QStringLiteral("SERIE"));
    ui::FieldBinding::lineEdit(edtDataEmissao, &vinculos_, QStringLiteral("DATA_EMISSAO"));
    ui::FieldBinding::lineEdit(edtCliente, &vinculos_, QStringLiteral("CLIENTE"));
    payables::desenho::LigaF3(DBEditnota, btnNE);
    connect(btnNE, &QPushButton::clicked, this, ui::guarded([this] { btnNEClick(); }));
    sales_invoices::DefineSaidaCampo(*this, DBEditnota, [this] { DBEditnotaExit(); });
    FirstTabField = DBEditnota;
}

void TF_NotaAvulsaDetalheItemExportacaoRemessa::FormShow()
{
    TF_DetailGrid5::FormShow();
    vOldSequencialNotaSaida = vinculos_.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value();
}

void TF_NotaAvulsaDetalheItemExportacaoRemessa::btnNEClick()
{
    if (DBEditnota->isEnabled() && DBEditnota->isVisible())
        DBEditnota->setFocus();
    const QVariant escolhida = F_PesquisaGlobal5().Open(sales_invoices::SqlRemessasFormacaoLote(), 1, 1, 1, pgSingle);
    if (escolhida.isNull())
        return;
    if (vinculos_.state() == dataset::State::Browse)
        vinculos_.edit();
    vinculos_.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setValue(escolhida);
    DBEditnotaExit();
}

void TF_NotaAvulsaDetalheItemExportacaoRemessa::DBEditnotaExit()
{
    const auto define = [this](const char* campo, const QVariant& v) { vinculos_.fieldByName(QString::fromLatin1(campo)).setValue(v); };
    const QVariant chave = vinculos_.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value();
    if (chave.isNull()) {
        for (const char* c : {"NOTA_SAIDA", "DATA_EMISSAO", "SERIE", "CLIENTE"})
            define(c, QVariant());
        return;
    }
    if (!vOldSequencialNotaSaida.isNull() && chave.toDouble() == vOldSequencialNotaSaida.toDouble())
        return;
    const auto remessa = sales_invoices::RemessaLoteDisponivel(*vinculos_.session(), chave);
    if (!remessa) {
        ui::warning(QString::fromUtf8(sales_invoices::kMensagemNotaExportacaoSemSaldo));
        platform::silentAbort();
    }
    define("NOTA_SAIDA", remessa->notaSaida);
    define("DATA_EMISSAO", remessa->dataEmissao);
    define("SERIE", remessa->serie);
    define("CLIENTE", remessa->cliente);
    define("QUANTIDADE_LOTE", remessa->quantidadeLote);
}

} // namespace trelm
