// The lookup of the stock database's small code tables ("CCUSTO", "SUBSTANCIAS", "Grupo",
// "Grupo1", "MEDIDAS", "LocalizaProd", "ProdutoPadrao"): the caller writes the kind into
// Label3, calls an entry method and, on 1, reads the kind's property.
//
//   TConsultaAlmoxa* c = CriaConsultaAlmoxa(this);
//   c->Label3->setText("CCUSTO");
//   if (c->ShowModalParts() == 1)
//       pv1.field("CCUSTO").setValue(c->CCUSTO());
#pragma once

#include "data/consulta/pickers/xConsultaEspecializada.h"

struct TipoAlmoxa;

class TConsultaAlmoxa : public TConsultaEspecializada {
    Q_OBJECT
public:
    explicit TConsultaAlmoxa(QWidget* parent = nullptr);
    ~TConsultaAlmoxa() override;

    db::DataSet* Query1;
    QLabel* Label3;      // the kind
    QLabel* NumEstoque;  // the stock room of "LocalizaProd"
    // A start text; consumed when the dialog is shown.
    QString texto;

    int ShowModalParts();
    int ShowSUBSTANCIAS();
    int ShowGrupo();
    int ShowGrupo1();
    int ShowCCusto();
    int ShowMedidas();
    int ShowLocalizaProd();
    int ShowProdPadrao();

    // The chosen row's key of each kind; 0 on an empty list.
    int SUB_CODIX() const { return resultado("SUB_CODIX"); }
    int Grupo() const { return resultado("A_GRUPO"); }
    int Grupo1() const { return resultado("CODIGOANT"); }
    int CCUSTO() const { return resultado("CCUSTO"); }
    int Medidas() const { return resultado("UNIDADE"); }
    int LocalizaProd() const { return resultado("SEQUENCIA"); }
    int ProdutoPadrao() const { return resultado("NUMERO"); }

    void Pesquisa() override;
    // A click on a column title.
    void OrdenaPorColuna(int coluna);

protected:
    void FormActivate() override;
    bool teclaBusca(QKeyEvent* event) override;
    // Esc, "&Cancela" and the window's close return 0: no choice.
    void done(int result) override;

private:
    int resultado(const char* campo) const;
    // Prepares the kind of Label3 (when `chave` is empty, or equal to it) and shows the dialog.
    int mostra(const QString& chave, bool proprio, bool todos);
    void monta(const TipoAlmoxa& tipo, bool proprio);
    void abre(const QString& condicao, const QString& termo);

    const TipoAlmoxa* tipo_ = nullptr;
    QString ordem_;
    QString condicao_;
    QString termo_;
};

TConsultaAlmoxa* CriaConsultaAlmoxa(QWidget* parent = nullptr);
extern TConsultaAlmoxa* ConsultaAlmoxa;
