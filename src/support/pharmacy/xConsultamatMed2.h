// The material and drug lookup "Consulta Produtos" on the billing catalogue (MATMED), with
// the price for the current health plan on demand ("Mostrar Valores").
//
//   TConsultaMatMed2* m = CriaConsultaMatMed2(this);
//   m->TeclaInicial = letra;
//   if (m->ShowModalParts() == 1)
//       codigo = m->CodigoMM();
#pragma once

#include <QDate>

#include "data/consulta/pickers/xConsultaEspecializada.h"
#include "platform/util/Currency.h"

class QCheckBox;

class TConsultaMatMed2 : public TConsultaEspecializada {
    Q_OBJECT
public:
    explicit TConsultaMatMed2(QWidget* parent = nullptr);
    ~TConsultaMatMed2() override;

    db::DataSet* Query1;
    QCheckBox* CheckBox1;        // "Mostrar Valores"
    QCheckBox* w_BuscaParcial;   // "Busca Parcial"
    QCheckBox* cbGenerico;       // "Somente Genericos"
    QString TeclaInicial;
    int CodigoMMInicial = 0;     // the material the list stands on when shown (0: none); used once

    int ShowMatMed();
    int ShowModalParts();
    int CodigoMM() const;
    // The material's price for the plan the shared plan list stands on.
    util::Currency CalcMatMed(int codigomm, const QDate& data) const;

    void Pesquisa() override;
    void OrdenaPorColuna(int coluna);
    void CheckBox1Click();

protected:
    void FormActivate() override;
    bool teclaBusca(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void abre();

    QString condicao_;
    QString termo_;
    QString ordem_ = QStringLiteral("A_NOME");
};

TConsultaMatMed2* CriaConsultaMatMed2(QWidget* parent = nullptr);
extern TConsultaMatMed2* ConsultaMatMed2;
