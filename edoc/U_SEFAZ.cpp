#include "edoc/U_SEFAZ.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace trelm {

TF_SEFAZ::TF_SEFAZ(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Consulta Cadastro"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("UF"), this), 0, 0);
    cmbUF = new QComboBox(this);
    cmbUF->setObjectName(QStringLiteral("cmbUF"));
    cmbUF->setEditable(false);
    cmbUF->addItems({"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                     "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"});
    cmbUF->setCurrentIndex(-1);
    topo->addWidget(cmbUF, 1, 0);
    LTipoDocumento = new QLabel(edoc::NomeDocumento(TipoDocumento), this);
    LTipoDocumento->setObjectName(QStringLiteral("LTipoDocumento"));
    topo->addWidget(LTipoDocumento, 0, 1);
    edDocumento = new QLineEdit(this);
    edDocumento->setObjectName(QStringLiteral("edDocumento"));
    edDocumento->setReadOnly(true);
    topo->addWidget(edDocumento, 1, 1);
    raiz->addLayout(topo);
    raiz->addWidget(new QLabel(QStringLiteral("Progresso da Consulta:"), this));
    LProgresso = new QLabel(
        QStringLiteral("Selecione a UF do cadastro que deseja consultar e clique em \"Prosseguir\"."), this);
    LProgresso->setObjectName(QStringLiteral("LProgresso"));
    raiz->addWidget(LProgresso);
    btnProsseguir = new QPushButton(QStringLiteral("&Prosseguir"), this);
    btnProsseguir->setObjectName(QStringLiteral("btnProsseguir"));
    raiz->addWidget(btnProsseguir);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* painel = new QFormLayout(Panel1);
    L_nome = new QLabel(Panel1);
    L_nome->setObjectName(QStringLiteral("L_nome"));
    painel->addRow(QStringLiteral("Nome:"), L_nome);
    R_endereco1 = new QRadioButton(Panel1);
    R_endereco1->setObjectName(QStringLiteral("R_endereco1"));
    R_endereco1->setChecked(true);
    R_endereco2 = new QRadioButton(Panel1);
    R_endereco2->setObjectName(QStringLiteral("R_endereco2"));
    painel->addRow(QStringLiteral("Endereço:"), R_endereco1);
    painel->addRow(QString(), R_endereco2);
    L_cep = new QLabel(Panel1);
    L_cep->setObjectName(QStringLiteral("L_cep"));
    painel->addRow(QStringLiteral("Endereço referente ao CEP:"), L_cep);
    btnConfirmar = new QPushButton(QStringLiteral("C&onfirmar"), Panel1);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnConfirmar->setEnabled(false);
    painel->addRow(btnConfirmar);
    Panel1->hide();
    raiz->addWidget(Panel1);
}

void TF_SEFAZ::progresso(const QString& linha)
{
    LProgresso->setText(linha);
    LProgresso->repaint();
}

void TF_SEFAZ::Inicializa(double codigoEmpresa)
{
    CodigoEmpresa = codigoEmpresa;
    XMLCadastro = edoc::TXMLCadastro{};
    Resultado = -1;
}

int TF_SEFAZ::ConsultaCNPJ(double codigoEmpresa, const QString& CNPJ, const QString& UF)
{
    Inicializa(codigoEmpresa);
    TipoDocumento = edoc::TTipoDocumentoConsulta::tdCNPJ;
    Documento = CNPJ;
    const int resultado = edoc::ConsultaCNPJ(
        CNPJ, UF, XMLCadastro, [this](const QString& linha) { progresso(linha); }, timeoutMs);
    if (resultado >= 0) {
        L_nome->setText(XMLCadastro.Nome);
        R_endereco1->setText(XMLCadastro.Endereco + QLatin1Char(' ') + XMLCadastro.Numero + QLatin1Char(' ')
                             + XMLCadastro.Bairro + QLatin1Char(' ') + XMLCadastro.Cidade + QLatin1Char('-')
                             + XMLCadastro.UF);
        L_cep->setText(XMLCadastro.CEP);
    }
    return resultado;
}

} // namespace trelm
