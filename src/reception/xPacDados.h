// Who a patient is at a glance: the caller fills the labels, the phones, e-mail and
// identity are corrected on the shared patient, the photo comes from the image bank.
#pragma once

#include <QDialog>

struct TextosInformePaciente;
class QLabel;
class QPushButton;
namespace ui {
class DBEdit;
class DBText;
}

class TPacDados : public QDialog {
    Q_OBJECT
public:
    // The window of the run, created by the first caller that needs it.
    static TPacDados& Instancia(QWidget* dono = nullptr);
    static TPacDados* Existente();
    static void Destroi();

    explicit TPacDados(QWidget* parent = nullptr);
    ~TPacDados() override;

    void FormCreate();
    void FormShow();
    void BitBtn1Click();
    void FichaPacClick();
    // The labels of a caller's texts (each empty when missing).
    void Preenche(const TextosInformePaciente& textos);

    QLabel *NomePaciente = nullptr, *w_CodigoPacVV = nullptr, *Titular = nullptr, *Convenio = nullptr,
           *w_Plano = nullptr, *Matricula = nullptr, *Nasc = nullptr, *wIdade = nullptr, *Endereco = nullptr,
           *CidadeUF = nullptr, *w_p1 = nullptr, *w_P2 = nullptr, *w_VemdaOnde = nullptr, *Foto = nullptr;
    ui::DBEdit *Telefone = nullptr, *Celular = nullptr, *Email = nullptr, *Identidade = nullptr;
    ui::DBText* Sexo = nullptr;
    QPushButton *FichaPac = nullptr, *BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
