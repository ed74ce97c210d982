// The therapeutic-item picker "Selecione um item terapeutico": the items with their
// prescription text, 18 at a time from (or, with "Busca Parcial" or a leading "%",
// containing) the typed name, with the prescription model of the current item below.
//
//   ConsultaVorstal->TeclaInicial = "D";
//   if (ConsultaVorstal->ShowBras() == 1)
//       item = ConsultaVorstal->Medicamento();
#pragma once

#include <QVariant>

#include "data/consulta/pickers/xConsultaPorNome.h"

class QCheckBox;

namespace ui {
class DBRichEdit;
}

class TConsultaVorstal : public TConsultaPorNome {
    Q_OBJECT
public:
    explicit TConsultaVorstal(QWidget* parent = nullptr);
    ~TConsultaVorstal() override;

    QCheckBox* w_BuscaParcial;      // "Busca Parcial"
    ui::DBRichEdit* DBRichEdit1;    // the prescription model of the current item

    // The first key typed by the caller's user; emptied at creation and on closing.
    QString TeclaInicial;
    bool Incluir = false;

    qint16 ShowBras();

    // The description up to its first "#", without surrounding blanks (all of it when it
    // holds no "#").
    QString Medicamento() const;
    QString BrasIndice() const { return texto("MED_DESC"); }
    QString Administracao() const { return texto("VIA_ADMINISTRACAO"); }
    QString Apresentacao() const { return texto("APRESENTACAO"); }
    int Quantidade() const;
    QVariant Modelo() const;

    void Pesquisa() override;

protected:
    void FormActivate() override;
    void aoFechar() override;
    bool soMoveNasSetas() const override;

private:
    QString texto(const char* campo) const;
};

extern TConsultaVorstal* ConsultaVorstal;
TConsultaVorstal* CriaConsultaVorstal(QWidget* parent = nullptr);
void DestroiConsultaVorstal();
