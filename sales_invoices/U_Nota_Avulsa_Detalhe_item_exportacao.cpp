#include "sales_invoices/U_Nota_Avulsa_Detalhe_item_exportacao.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "payables/ControlesDesenhados.h"
#include "platform/db/Params.h"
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

TF_Nota_Avulsa_Detalhe_item_exportacao::TF_Nota_Avulsa_Detalhe_item_exportacao(dataset::Query& vinculos,
                                                                               std::function<QVariant()> codigoProduto,
                                                                               std::function<QVariant()> item, QWidget* parent)
    : TF_DetailGrid5(parent)
    , vinculos_(vinculos)
    , codigoProduto_(std::move(codigoProduto))
    , item_(std::move(item))
{
    setObjectName(QStringLiteral("F_Nota_Avulsa_Detalhe_item_exportacao"));
    setWindowTitle(QString::fromUtf8("Detalhes Serviços Exportação"));
    resize(560, 220);
    auto* f = new QFormLayout(Corpo);
    DBEditnota = payables::desenho::edit(Corpo, "DBEditnota");
    btnNE = payables::desenho::botao(Corpo, "btnNE");
    btnNE->setAutoDefault(false);
    f->addRow(QStringLiteral("Chave Nota de Entrada"), payables::desenho::linha(Corpo, {DBEditnota, btnNE}));
    edtNumeroRe = payables::desenho::edit(Corpo, "edtNumeroRe");
    edtNumeroRe->setMaxLength(20);
    f->addRow(QString::fromUtf8("Número R.E."), edtNumeroRe);
    edtQuantidadeExportada = payables::desenho::edit(Corpo, "edtQuantidadeExportada");
    f->addRow(QStringLiteral("Quantidade Exportada"), edtQuantidadeExportada);
    edtNotaEntrada = payables::desenho::leitura(Corpo, "edtNotaEntrada");
    f->addRow(QStringLiteral("Nota de Entrada"), edtNotaEntrada);
    edtSerie = payables::desenho::leitura(Corpo, "edtSerie");
    f->addRow(QString::fromUtf8("Série"), edtSerie);
    edtDataEntrada = payables::desenho::leitura(Corpo, "edtDataEntrada");
    f->addRow(QStringLiteral("Data de Entrada"), edtDataEntrada);
    edtFornecedor = payables::desenho::leitura(Corpo, "edtFornecedor");
    f->addRow(QStringLiteral("Fornecedor"), edtFornecedor);

    ui::FieldBinding::numericEdit(DBEditnota, &vinculos_, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    ui::FieldBinding::lineEdit(edtNumeroRe, &vinculos_, QStringLiteral("NUMERO_RE"));
    ui::FieldBinding::numericEdit(edtQuantidadeExportada, &vinculos_, QStringLiteral("QUANTIDADE_EXPORTADA"));
    ui::FieldBinding::lineEdit(edtNotaEntrada, &vinculos_, QStringLiteral("NOTA_ENTRADA"));
    ui::FieldBinding::lineEdit(edtSerie, &vinculos_, QStringLiteral("SERIE"));
    ui::FieldBinding::lineEdit(edtDataEntrada, &vinculos_, QStringLiteral("DATA_ENTRADA"));
    ui::FieldBinding::lineEdit(edtFornecedor, &vinculos_, QStringLiteral("FORNECEDOR"));
    payables::desenho::LigaF3(DBEditnota, btnNE);
    connect(btnNE, &QPushButton::clicked, this, ui::guarded([this] { btnNEClick(); }));
    sales_invoices::DefineSaidaCampo(*this, DBEditnota, [this] { DBEditnotaExit(); });
    FirstTabField = DBEditnota;
}

void TF_Nota_Avulsa_Detalhe_item_exportacao::btnNEClick()
{
    if (DBEditnota->isEnabled() && DBEditnota->isVisible())
        DBEditnota->setFocus();
    db::Params p;
    p.set(QStringLiteral("CODIGO_PRODUTO"), codigoProduto_().toString(), db::FieldType::String);
    p.set(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), item_().toDouble(), db::FieldType::Float);
    const QVariant escolhida = F_PesquisaGlobal5().Open(sales_invoices::SqlNotasEntradaExportacao(), 1, 1, 1, pgSingle, QString(), p);
    if (escolhida.isNull())
        return;
    if (vinculos_.state() == dataset::State::Browse)
        vinculos_.edit();
    vinculos_.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(escolhida);
    DBEditnotaExit();
}

void TF_Nota_Avulsa_Detalhe_item_exportacao::DBEditnotaExit()
{
    const QVariant chave = vinculos_.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).value();
    if (chave.isNull())
        return;
    const auto nota = sales_invoices::NotaEntradaComSaldo(*vinculos_.session(), chave);
    if (!nota) {
        ui::warning(QString::fromUtf8(sales_invoices::kMensagemNotaExportacaoSemSaldo));
        platform::silentAbort();
    }
    const auto define = [this](const char* campo, const QVariant& v) { vinculos_.fieldByName(QString::fromLatin1(campo)).setValue(v); };
    define("NOTA_ENTRADA", nota->notaEntrada);
    define("DATA_ENTRADA", nota->dataEntrada);
    define("SERIE", nota->serie);
    define("FORNECEDOR", nota->fornecedor);
}

} // namespace trelm
