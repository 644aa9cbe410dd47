#pragma once
// Small builders shared by the order windows' designed controls: captions through the language
// dispatcher, code edits, search buttons and the F3 key of a code field.

#include "platform/lang/Language.h"

#include <QString>

#include <initializer_list>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QToolButton;
class QWidget;

namespace trelm::purchase_orders::desenho {

// The caption in Portuguese, Spanish and English (Portuguese for a caption without translation).
lang::Text Legenda(const char* pt);
// The caption in the interface's language.
QString t(const char* pt);
QLineEdit* edit(QWidget* pai, const char* nome, int largura = 0, bool somenteLeitura = false);
// A "..." button that takes no focus, with its hint.
QToolButton* pesquisa(QWidget* pai, const char* nome, const char* dica);
// A titled radio group, its buttons side by side with ids 0, 1, ... in the order given.
QGroupBox* grupoRadio(QWidget* pai, const char* nome, const char* titulo, std::initializer_list<const char*> itens,
                      QButtonGroup*& grupo);
// F3 in the field clicks the button when it is enabled.
void ligaF3(QLineEdit* campo, QToolButton* botao);

} // namespace trelm::purchase_orders::desenho
