// "OPMEPLANSERV": the request of orthoses, prostheses and special materials in the form the
// state health plan asks for: the patient, the surgery, a contact, up to ten material
// lines, the supplier and the commercial margin; printed as the material authorization.
// The authorization desks open it with the patient of their request.
#pragma once

#include <QString>
#include <memory>

#include "platform/ui/EntryForm.h"

class QCheckBox;
class QPushButton;
class TAutorizacaoMat;

namespace ui {
class DBEdit;
}

class TOPMEPLANSERV : public ui::EntryForm {
    Q_OBJECT
public:
    explicit TOPMEPLANSERV(QWidget* parent = nullptr);
    ~TOPMEPLANSERV() override;

    // Shown without waiting, made on the first call for the run; a new request takes
    // `codigopac`.
    static TOPMEPLANSERV& Abre(QWidget* dono, int codigopac = 0);
    static TOPMEPLANSERV* Instancia();
    static void Destroi();

    int CODIGOPAC = 0;   // the patient put into new requests
    QString NOMEPAC;

    std::unique_ptr<db::DataSet> OPME, usuario;
    std::unique_ptr<db::DataSource> xOPME;
    std::unique_ptr<TAutorizacaoMat> AutorizacaoMat;
    bool somentePreparar = false;   // tests: the print is laid out, neither shown nor printed

    ui::DBEdit *w_Indice = nullptr, *w_CodigoPac = nullptr, *w_NomePac = nullptr, *w_CodAmb = nullptr,
               *w_Procedimento = nullptr, *w_Cid = nullptr, *w_Convenio = nullptr, *w_Matricula = nullptr,
               *w_DataCirurgia = nullptr, *w_Senha = nullptr, *w_Contato = nullptr, *w_Telefone = nullptr,
               *w_Margem = nullptr, *w_Fornecedor = nullptr, *w_TelefoneFornec = nullptr;
    QPushButton *BuscaCid = nullptr, *LimpaData = nullptr, *Imprimir = nullptr;
    QCheckBox* DiretoImpressora = nullptr;

    // The user's rights on the row the opener's access check stood on (user 1: all).
    void LeDireitos();
    void OPMENewRecord(db::DataSet& ds);
    void OPMEBeforePost(db::DataSet& ds);
    void ListaPacientes();
    void CopiaPaciente();
    void BuscaCidClick();
    void LimpaDataClick();
    void ImprimirClick();
    void updateButtons() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    bool podeIncluir_ = false;
};
