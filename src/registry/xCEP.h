// The postal-code registry "Cadastro de C.E.P.": users add the postal codes that the
// national data lacks, one code at a time (DadosCEP.CEP), found by the search button.
// Shown modally; no result.
#pragma once

#include <QDialog>

class QPushButton;

namespace ui {
class DBComboBox;
class DBEdit;
}  // namespace ui

class TCEP : public QDialog {
    Q_OBJECT
public:
    explicit TCEP(QWidget* parent = nullptr);
    ~TCEP() override;

    ui::DBEdit* DBEdit1;          // "Código" (ID_CEP), read-only
    ui::DBComboBox* w_UF;         // the state, "BA - BAHIA"; the column keeps "BA"
    ui::DBEdit* DBEdit2;          // "CEP"
    ui::DBEdit* DBEdit3;          // "Cidade"
    ui::DBEdit* DBEdit4;          // "Bairro"
    ui::DBEdit* DBEdit5;          // "Logradouro"
    QPushButton* BuscaCEP;        // search by code
    QPushButton* Incluir;
    QPushButton* Alterar;
    QPushButton* Excluir;
    QPushButton* Confirmar;
    QPushButton* NaoConfirmar;

    void IncluirClick();
    void AlterarClick();
    // Asks first; the deletion is committed at once, as a saved row is.
    void ExcluirClick();
    void ConfirmarClick();
    void NaoConfirmarClick();
    // The input box "CEP": that code's row, or the offer to register it.
    void BuscaCEPClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void atualizaBotoes();
};

extern TCEP* CEPForm;
TCEP* CriaCEP(QWidget* parent = nullptr);
void DestroiCEP();
