#pragma once
// The e-document manager window as the slip printing window sees it: whether it is showing,
// which of its tabs are visible (they choose the title query and the slips' origin) and its
// progress log, where the slip e-mail writes its warnings. The manager registers itself while
// it exists (at most one); without it the slip window works as for the receivables screens.

#include <QColor>
#include <QString>

namespace trelm::bank_slips {

class GerenciadorEdoc {
public:
    virtual ~GerenciadorEdoc() = default;
    virtual bool Showing() const = 0;
    virtual bool TabSheetNFeVisivel() const = 0;
    virtual bool TabSheetNFSeVisivel() const = 0;
    virtual void exibirLog(const QString& texto, const QColor& cor) = 0;
};

// The manager window while it exists, else null.
GerenciadorEdoc* F_eDoc();
// Called by the manager when it is created (itself) and destroyed (null); returns the previous.
GerenciadorEdoc* RegistraGerenciadorEdoc(GerenciadorEdoc* janela);

} // namespace trelm::bank_slips
