/*
 * Searches postal codes by address in a modal window and looks the chosen one up through the CEP
 * service. Localizar fills the grid from the four address fields and the row limit, ok passes the
 * code in the current row to Consulta, and Pesquisa hands that result to the caller. The address
 * data itself is left in Dados, so a caller reads Dados after checking the returned code.
 */
#include "edoc/U_CEP.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trelm {

namespace {

// Line edit that upper-cases what the user types. It listens to textEdited, which setText does not
// emit, so the handler does not call itself again.
QLineEdit* CampoMaiusculo(const QString& nome, QWidget* dono)
{
    auto* e = new QLineEdit(dono);
    e->setObjectName(nome);
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& texto) {
        // setText moves the cursor to the end; putting it back lets the user type in the middle of
        // a word.
        const int posicao = e->cursorPosition();
        e->setText(texto.toUpper());
        e->setCursorPosition(posicao);
    });
    return e;
}

} // namespace

TF_CEP::TF_CEP(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Pesquisa CEP"));
    auto* raiz = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    edtMunic = CampoMaiusculo(QStringLiteral("edtMunic"), this);
    edtUf = CampoMaiusculo(QStringLiteral("edtUf"), this);
    edtUf->setMaxLength(2);
    edtEnd = CampoMaiusculo(QStringLiteral("edtEnd"), this);
    edtBairro = CampoMaiusculo(QStringLiteral("edtBairro"), this);
    spnLimite = new QSpinBox(this);
    spnLimite->setObjectName(QStringLiteral("spnLimite"));
    spnLimite->setRange(1, 100000);
    spnLimite->setValue(30);
    campos->addRow(QStringLiteral("Município"), edtMunic);
    campos->addRow(QStringLiteral("UF"), edtUf);
    campos->addRow(QStringLiteral("Endereço"), edtEnd);
    campos->addRow(QStringLiteral("Bairro"), edtBairro);
    campos->addRow(QStringLiteral("Limitar ao máximo"), spnLimite);
    raiz->addLayout(campos);

    raiz->addWidget(new QLabel(QStringLiteral("Resultados"), this));
    Resultados = new QTableWidget(0, 5, this);
    Resultados->setObjectName(QStringLiteral("Resultados"));
    Resultados->setHorizontalHeaderLabels({"CEP", "Endereco", "Bairro", "Municipio", "UF"});
    Resultados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Resultados->setSelectionBehavior(QAbstractItemView::SelectRows);
    Resultados->setSelectionMode(QAbstractItemView::SingleSelection);
    Resultados->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(Resultados);

    auto* botoes = new QHBoxLayout;
    btnLocalizar = new QPushButton(QStringLiteral("&Localizar"), this);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnCancela = new QPushButton(QStringLiteral("&Cancela"), this);
    botoes->addWidget(btnLocalizar);
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancela);
    raiz->addLayout(botoes);

    ui::connectGuarded(btnLocalizar, &QPushButton::clicked, this, [this] { Localizar(); });
    ui::connectGuarded(btnOK, &QPushButton::clicked, this, [this] { ok(); });
    ui::connectGuarded(btnCancela, &QPushButton::clicked, this, [this] { reject(); });
    ui::connectGuarded(Resultados, &QTableWidget::cellDoubleClicked, this, [this] { ok(); });

    // The context menu: the three buttons with their keys.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // Each action carries a shortcut and, through the ActionsContextMenu policy, also appears in
    // the window's context menu. The window is its owner.
    const auto acao = [this](const QString& texto, const QKeySequence& tecla, auto f) {
        auto* a = new QAction(texto, this);
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WindowShortcut);
        ui::connectGuarded(a, &QAction::triggered, this, f);
        addAction(a);
    };
    acao(QStringLiteral("&Localizar"), QKeySequence(Qt::Key_F3), [this] { Localizar(); });
    acao(QStringLiteral("OK"), QKeySequence(Qt::Key_Return), [this] { ok(); });
    acao(QStringLiteral("Cancela"), QKeySequence(Qt::Key_Escape), [this] { reject(); });
}

// Drops the data of an earlier lookup, so that old values are not taken for those of the next
// code.
void TF_CEP::Inicializa()
{
    Dados = edoc::TDadosCEP{};
}

int TF_CEP::Consulta(const QString& pCEP)
{
    return edoc::ConsultaCEP(pCEP, Dados);
}

void TF_CEP::Localizar()
{
    const auto linhas = edoc::PesquisaEnderecoCep(edtEnd->text(), edtBairro->text(), edtMunic->text(), edtUf->text(),
                                                  spnLimite->value());
    // Going through zero rows discards the old items before the new rows are sized. Each new item
    // then belongs to the table.
    Resultados->setRowCount(0);
    Resultados->setRowCount(static_cast<int>(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const auto& l = linhas[i];
        // The code goes uncut into column 0, because ok reads it back from there; the
        // 100-character cut touches just the address, district and city texts.
        const QString valores[] = {l.Cep, l.Endereco.left(100), l.Bairro.left(100), l.Municipio.left(100), l.Uf};
        for (int c = 0; c < 5; ++c)
            Resultados->setItem(i, c, new QTableWidgetItem(valores[c]));
    }
    // Selecting the first row also makes it current, so OK works right after a search without a
    // click in the grid.
    if (!linhas.isEmpty())
        Resultados->selectRow(0);
    Resultados->setFocus();
}

void TF_CEP::ok()
{
    const int linha = Resultados->currentRow();
    // With no current row the window still closes as accepted, and the -2 tells the caller that no
    // code was looked up.
    if (linha < 0 || !Resultados->item(linha, 0)) {
        resultadoOk_ = -2;
        accept();
        return;
    }
    resultadoOk_ = Consulta(Resultados->item(linha, 0)->text());
    accept();
}

// The result is reset before the window opens, so a second use of the same object cannot return
// the code of the first. Cancelling gives -2, as does OK without a row.
int TF_CEP::Pesquisa()
{
    resultadoOk_ = -2;
    if (ui::showModal(*this) != QDialog::Accepted)
        return -2;
    return resultadoOk_;
}

} // namespace trelm
