// The kit lookup "Selecione um Kit": the active kits of the main database (tag "Kits"), or
// the plan agreements (tag "Kits1"), filtered by group, searched by a part of the name, with
// a quantity, a launch date and a professional that the caller reads back after a choice.
//
//   TConsultaKits* k = CriaConsultaKits(this);
//   k->Label3->setText("Kits");
//   k->CodConvenio = convenio;           // the plan whose prices "Valor" shows
//   if (k->ShowKits() == 1)
//       kit = k->Pacote(), vezes = k->edKit->value();
#pragma once

#include "data/consulta/pickers/xConsultaEspecializada.h"

class QButtonGroup;
class QGroupBox;
class QRadioButton;
class QSpinBox;

class TConsultaKits : public TConsultaEspecializada {
    Q_OBJECT
public:
    explicit TConsultaKits(QWidget* parent = nullptr);
    ~TConsultaKits() override;

    db::DataSet* Query1;
    QGroupBox* w_Filtro;
    QButtonGroup* w_FiltroItens;
    QLabel* Label3;        // the tag: "Kits" or "Kits1"
    QFrame* pnKit;
    QSpinBox* edKit;       // how many times
    QLabel* Label5;        // "Médico"
    QLineEdit* edMedico;
    QFrame* pnLanca;
    QLineEdit* meLanca;    // the launch date, dd/mm/yyyy

    QString TeclaInicial;
    int CodConvenio = 0;
    bool PRIMEIRAVEZ = true;

    // The groups of the filter, by index ("Todos" first); the texts are PACOTE1.GRUPO values.
    static const QStringList& Grupos();

    int ShowModalParts();
    int ShowKits();
    int ShowKits1();
    int Pacote() const;
    int Pacote1() const;

    // A click on a filter item (by index), as the radio group reports it.
    void w_FiltroClick(int item);
    void OrdenaPorColuna(int coluna);
    void Pesquisa() override;

    // The held conditions, for the tests of their rules.
    QString CondicaoGrupo() const { return grupo_; }
    QString CondicaoEmergencia() const { return emergencia_; }

protected:
    void FormActivate() override;
    void aoFechar() override;
    bool teclaBusca(QKeyEvent* event) override;

private:
    enum class Entrada { Partes, Kits, Kits1 };
    int prepara(Entrada entrada);
    void abre();
    int filtro() const;
    void selecionaFiltro(int item);
    bool atendimentoDeEmergencia() const;
    bool kits() const;

    Entrada entrada_ = Entrada::Partes;
    bool comValor_ = false;
    QString nome_;        // the name condition
    QString termo_;       // its bound value (empty: names from "A")
    QString grupo_;       // the group condition; :GRUPO is bound
    QString emergencia_;  // the emergency condition
    QString ativo_;       // the active condition
    QString ordem_;
    bool mudandoFiltro_ = false;
};

TConsultaKits* CriaConsultaKits(QWidget* parent = nullptr);
extern TConsultaKits* ConsultaKits;
