/*
 * Builds the purchase order search window in code: a locate button on the inherited toolbar and a
 * tab widget with three pages of filters. The constructor does the work, creating one page at a
 * time and adding it to the tabs once it is filled. It connects no signal and runs no query; the
 * controls stay in public members for other code to read and react to. The two static date
 * functions hand over to shared field helpers.
 */
#include "purchase_orders/C_OrdemCompraPesquisa.h"

#include "framework/forms/CamposPesquisa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

QDate TCF_OrdemCompraPesquisa::Data(const QDateEdit* campo) { return DataDoCampo(campo); }

void TCF_OrdemCompraPesquisa::DefineData(QDateEdit* campo, const QDate& data) { DefineDataDoCampo(campo, data); }

TCF_OrdemCompraPesquisa::TCF_OrdemCompraPesquisa(QWidget* parent)
    : TF_Pesquisa5(parent)
{
    setObjectName(QStringLiteral("F_OrdemCompraPesquisa"));
    setWindowTitle(QStringLiteral("Pesquisa Ordem de Compra"));
    setWindowFlag(Qt::WindowSystemMenuHint, true);
    SpeedButton1 = NovoBotao(ToolBar1, QStringLiteral("SpeedButton1"), QStringLiteral("&Localizar"),
                             QString::fromUtf8("Localizar informações - Use F9"));

    PageControl1 = new QTabWidget(Corpo);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(4, 4, 4, 4);
    corpo->addWidget(PageControl1);

    auto* detalhes = new QWidget(PageControl1);
    auto* fd = new QFormLayout(detalhes);
    NumEdit6 = NovoCampoNumero(detalhes, QStringLiteral("NumEdit6"));
    fd->addRow(QString::fromUtf8("Número OC"), NumEdit6);
    // The reference parameters bind to the form's own members, so the first call sets NumEdit4,
    // SpeedButton2 and Label6 directly. Object names come after NovaLinhaCodigo because the three
    // pointers are null until it has run.
    auto linha = [&](const char* rotulo, const char* nome, const char* dica, QLineEdit*& campo, QToolButton*& botao,
                     QLabel*& nomeLabel, const char* nomeCampo, const char* nomeBotao, const char* nomeRotulo) {
        QWidget* w = NovaLinhaCodigo(detalhes, QString::fromLatin1(nome), QString::fromUtf8(dica), campo, nomeLabel, botao);
        campo->setObjectName(QString::fromLatin1(nomeCampo));
        botao->setObjectName(QString::fromLatin1(nomeBotao));
        nomeLabel->setObjectName(QString::fromLatin1(nomeRotulo));
        nomeLabel->clear();
        fd->addRow(QString::fromUtf8(rotulo), w);
    };
    linha("Assessor", "Assessor", "Pesquisa assessores", NumEdit4, SpeedButton2, Label6, "NumEdit4", "SpeedButton2", "Label6");
    DBLookupComboBox1 = new QComboBox(detalhes);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    fd->addRow(QString::fromUtf8("Espécie"), DBLookupComboBox1);
    linha("Pecuarista OC", "PecuaristaOC", "Pesquisa proprietários", NumEdit5, SpeedButton3, Label7, "NumEdit5",
          "SpeedButton3", "Label7");
    linha("Pecuarista Nota", "PecuaristaNota", "Pesquisa proprietários", NumEdit1, SpeedButton4, Label8, "NumEdit1",
          "SpeedButton4", "Label8");
    PageControl1->addTab(detalhes, QStringLiteral("Detalhes"));

    auto* periodo = new QWidget(PageControl1);
    auto* vp = new QVBoxLayout(periodo);
    CheckBox7 = new QCheckBox(QStringLiteral("Selecionar Data"), periodo);
    CheckBox7->setObjectName(QStringLiteral("CheckBox7"));
    // The radio buttons share this box as parent, which makes Qt treat them as one exclusive set.
    RadioGroup1 = new QGroupBox(periodo);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto* vr = new QVBoxLayout(RadioGroup1);
    const char* tipos[] = {"Ordem de Compra", "Abate", "Fechamento", "Emissão"};
    for (size_t k = 0; k < RB_Periodo.size(); ++k) {
        RB_Periodo[k] = new QRadioButton(QString::fromUtf8(tipos[k]), RadioGroup1);
        vr->addWidget(RB_Periodo[k]);
    }
    RB_Periodo[1]->setChecked(true);
    // Matches CheckBox7, which starts unchecked. The group and both dates belong to that choice
    // and must be enabled together; the "Abate" selection survives while the group is disabled.
    RadioGroup1->setEnabled(false);
    auto* datas = new QFormLayout;
    DateEdit1 = NovoCampoData(periodo, QStringLiteral("DateEdit1"));
    DateEdit2 = NovoCampoData(periodo, QStringLiteral("DateEdit2"));
    DateEdit1->setEnabled(false);
    DateEdit2->setEnabled(false);
    datas->addRow(QStringLiteral("Data Inicial"), DateEdit1);
    datas->addRow(QStringLiteral("Data Final"), DateEdit2);
    vp->addWidget(CheckBox7);
    vp->addWidget(RadioGroup1);
    vp->addLayout(datas);
    PageControl1->addTab(periodo, QString::fromUtf8("Período"));

    auto* situacao = new QWidget(PageControl1);
    auto* vs = new QVBoxLayout(situacao);
    // Position k here is the situation at position k of CheckBox, from PE to CA, so the order must
    // not change. fromLatin1 suffices because these names are plain ASCII; an accented one would
    // need fromUtf8, as in the period list.
    const char* nomes[] = {"Pendentes", "Fechadas", "Recebidas", "Calculadas", "Aprovadas", "Canceladas"};
    for (size_t k = 0; k < CheckBox.size(); ++k) {
        CheckBox[k] = new QCheckBox(QString::fromLatin1(nomes[k]), situacao);
        // k + 1 gives CheckBox1 to CheckBox6, just short of the separate CheckBox7; a seventh
        // situation would repeat that object name.
        CheckBox[k]->setObjectName(QStringLiteral("CheckBox%1").arg(k + 1));
        CheckBox[k]->setChecked(k < 3);
        vs->addWidget(CheckBox[k]);
    }
    PageControl1->addTab(situacao, QString::fromUtf8("Situação"));
    resize(480, 320);
}

} // namespace trelm
