#pragma once
// The question a note printout asks when an order's value does not match its receivables: two
// lines of text and "&Sim" / "&Não" (or only "&Sair" when the installation forbids going on).

#include <QDialog>

class QLabel;
class QPushButton;

namespace trelm {

class TF_Faturamento_Mensagem : public QDialog {
    Q_OBJECT
public:
    explicit TF_Faturamento_Mensagem(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* BitBtn3 = nullptr; // "&Sim"
    QPushButton* BitBtn2 = nullptr; // "&Não" / "&Sair"
    bool confirma = false;

    // Only "&Sair" is offered (black, at the left); Enter then does as "&Sair".
    void somenteSair();
};

} // namespace trelm
