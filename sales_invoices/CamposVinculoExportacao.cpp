#include "sales_invoices/CamposVinculoExportacao.h"

#include "payables/ControlesDesenhados.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "sales_invoices/SaidaCampo.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace trelm::sales_invoices {

CamposVinculoExportacao CriaCamposVinculoExportacao(TFormulario& janela, QWidget* corpo, dataset::Query& vinculos,
                                                    const RotulosVinculoExportacao& r, std::function<void()> pesquisa,
                                                    std::function<void()> saida)
{
    CamposVinculoExportacao c;
    auto* f = new QFormLayout(corpo);
    c.chave = payables::desenho::edit(corpo, "DBEditnota");
    c.pesquisa = payables::desenho::botao(corpo, "btnNE");
    c.pesquisa->setAutoDefault(false);
    f->addRow(QString::fromUtf8(r.chave), payables::desenho::linha(corpo, {c.chave, c.pesquisa}));
    c.numeroRe = payables::desenho::edit(corpo, "edtNumeroRe");
    c.numeroRe->setMaxLength(20);
    f->addRow(QString::fromUtf8("Número R.E."), c.numeroRe);
    c.quantidade = payables::desenho::edit(corpo, "edtQuantidadeExportada");
    f->addRow(QStringLiteral("Quantidade Exportada"), c.quantidade);
    const auto leitura = [&](const char* nome, const char* rotulo) {
        QLineEdit* e = payables::desenho::leitura(corpo, nome);
        f->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    c.documento = leitura("edtDocumento", r.documento);
    c.serie = leitura("edtSerie", "Série");
    c.data = leitura("edtData", r.data);
    c.pessoa = leitura("edtPessoa", r.pessoa);

    ui::FieldBinding::numericEdit(c.chave, &vinculos, QString::fromLatin1(r.colunaChave));
    ui::FieldBinding::lineEdit(c.numeroRe, &vinculos, QStringLiteral("NUMERO_RE"));
    ui::FieldBinding::numericEdit(c.quantidade, &vinculos, QStringLiteral("QUANTIDADE_EXPORTADA"));
    ui::FieldBinding::lineEdit(c.documento, &vinculos, QString::fromLatin1(r.colunaDocumento));
    ui::FieldBinding::lineEdit(c.serie, &vinculos, QStringLiteral("SERIE"));
    ui::FieldBinding::lineEdit(c.data, &vinculos, QString::fromLatin1(r.colunaData));
    ui::FieldBinding::lineEdit(c.pessoa, &vinculos, QString::fromLatin1(r.colunaPessoa));
    payables::desenho::LigaF3(c.chave, c.pesquisa);
    QObject::connect(c.pesquisa, &QPushButton::clicked, &janela, ui::guarded(std::move(pesquisa)));
    DefineSaidaCampo(janela, c.chave, std::move(saida));
    return c;
}

} // namespace trelm::sales_invoices
