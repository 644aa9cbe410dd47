#pragma once
// The designed layout of the payment-method window as one description: tool bar additions, the
// bank panel and one tab per bank with its method list, amount, favored-party panels, sub-pages,
// panels and edits, each with its name, caption, items and binding. The window builds its
// controls from it; the behaviour refers to them by name.

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace trelm::payment_methods {

enum class TipoControle {
    Paginas,    // a page control
    Pagina,     // a page (tab) of the page control named as parent
    Painel,     // a panel
    Rotulo,     // a label
    Edita,      // a text edit bound to a column
    Numero,     // a numeric edit bound to a column
    Livre,      // an edit bound to nothing (barcode entry)
    Texto,      // a read-only display of a column
    Memo,       // a multi-line edit bound to a column
    Data,       // a date edit bound to a column
    Radio,      // a radio group bound to a column (values stored, items shown)
    RadioLivre, // a radio group bound to nothing
    Combo,      // a list of texts storing the text shown
    Lookup,     // a list from a lookup query storing its key
    Check,      // a check box storing 1 or 0
    Botao,      // a small button (its caption is its hint)
    Grade,      // the barcode-field grid
};

// What a bound control is bound to.
enum class Origem { Modalidade, Titulo };

struct Controle {
    TipoControle tipo;
    QString nome;
    QString pai;
    QString legenda;
    QString campo;
    QStringList itens;     // radio and list items as shown
    QVariantList valores;  // values stored by the items (radio groups)
    Origem origem = Origem::Modalidade;
    QString lista;         // lookups: the window's lookup query
    QString chave;         // lookups: key column
    QString mostra;        // lookups: column shown
    int tamanho = 0;       // maximum length of an edit (0: none)
};

// In creation order: a control's parent always comes before it. The roots are "PageControl1"
// (the bank tabs) and "Panel1" (the bank of the modality), which the window provides.
const std::vector<Controle>& LayoutModalidade();

} // namespace trelm::payment_methods
