// The nursing triage of an emergency attendance: its colour class, the main complaints,
// the previous diseases and clinical findings, the vital signs, the usual medication,
// the allergies and the referral; one row of CPSTRIAGEM per triage. The host (the
// consultation desk's "Triagem Emerg" page) calls AbrirTriagem with its attendance
// whenever the page is shown.
#pragma once

#include <QColor>
#include <QMap>
#include <QWidget>

class QPushButton;

namespace db {
class DataSet;
class DataSource;
class Database;
class Transaction;
}  // namespace db

namespace ui {
class DBCheckBox;
class DBEdit;
class DBMemo;
class DBRadioGroup;
}  // namespace ui

class TFicha_AdmissaPacAcol;

class TFrTriagemEnferm : public QWidget {
    Q_OBJECT
public:
    explicit TFrTriagemEnferm(QWidget* parent = nullptr, db::Database* banco = nullptr,
                              db::Transaction* transacao = nullptr);
    ~TFrTriagemEnferm() override;

    // The attendance new triages are made for; 0 while none is open.
    double auxCodCPS = 0;

    // Opens the attendance's triages; an attendance of 0 (none) makes none.
    void AbrirTriagem(double CPS);

    // The class's colour: red, yellow, green, blue, white without a class.
    static QColor CorRisco(const QVariant& risco);

    db::DataSet* CPSTriagem;
    db::DataSource* xCPSTriagem;
    ui::DBRadioGroup* Risco;                 // " Classificação de Risco "
    ui::DBMemo* PrincQueixas;                // " Principais Queixas "
    QMap<QString, ui::DBCheckBox*> Situacoes;   // " Doença Prévia / Situação Clínica " by column
    ui::DBCheckBox* Cancer;
    ui::DBEdit* CarcerDesc;
    ui::DBCheckBox* Cardiaca;
    ui::DBEdit* CardiacaDesc;
    ui::DBEdit* DadosVitais;
    ui::DBEdit* MedicacaoUsual;
    ui::DBEdit* PA;
    ui::DBEdit* P;
    ui::DBEdit* FR;
    ui::DBEdit* T;
    ui::DBEdit* HGT;
    ui::DBMemo* Alergia;
    ui::DBMemo* Encaminhamento;
    QPushButton* btIncluir;
    QPushButton* btAlterar;
    QPushButton* btGravar;
    QPushButton* btCancelar;
    QPushButton* btImprimir;
    QPushButton* btExcluir;      // carries no action
    QPushButton* btImprimir2;    // carries no action
    TFicha_AdmissaPacAcol* Ficha = nullptr;   // made on the first print, kept

    void Incluir();
    void Alterar();
    void Gravar();
    void Cancelar();
    void Imprimir();

private:
    void MontaTela();
    void AntesDeGravar(db::DataSet& ds);
    void EstadoMudou();
    void PintaRisco();
};
