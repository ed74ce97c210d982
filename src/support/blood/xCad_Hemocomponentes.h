// "Hemoderivados": the blood-component requests of one attendance (red cells, fresh
// plasma, platelets, cryoprecipitate), each printed on the blood centres' forms. The main
// window keeps one window and reopens it for the attendance it is opened on.
#pragma once

#include <QMap>
#include <memory>

#include "platform/ui/EntryForm.h"

class BancoImagensQuadro;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QToolButton;
class QWidget;

namespace ui {
class DBGrid;
}

class TFicha_hemobaTermo;
class Tficha_hemoba_rio;

class TCad_Hemocomponentes : public ui::EntryForm {
    Q_OBJECT
public:
    explicit TCad_Hemocomponentes(QWidget* parent = nullptr);
    ~TCad_Hemocomponentes() override;

    // The kept window: created on first use, afterwards maximised; every opening shows the
    // requests of `codigocps` again, whatever a list pick or a search left in the query.
    static bool Abre(QMdiArea& area, int codigocps);
    static TCad_Hemocomponentes* Instancia();

    void Carrega(int codigocps);

    void include() override;
    void confirm() override;

    void BuscaNumero();          // the search button: "Ir Para"
    void ListaDblClick();        // the list: the chosen request alone
    void BuscaCid();             // "Busca Cod. Principal"
    // The prints of the current request.
    void Rev4Click();
    void Rev3Click();
    void Rev4UnicaClick();
    void TermoClick();
    void HemoRioClick();
    // The print buttons and the schedule edits offered for the company's state.
    void AplicaEstado(const QString& uf);

    db::DataSet* Hemo = nullptr;       // "Select *" / "FROM HEMOCOMPONENTE" / "WHERE CODIGOCPS = :CODIGOCPS" / "ORDER BY CODIGO"
    db::DataSource* xHemo = nullptr;
    db::DataSet* ListaHemo = nullptr;  // CODIGO, DATA, CODIGOCPS of the attendance, newest first
    db::DataSource* xListaHemo = nullptr;
    ui::DBGrid* GridLista = nullptr;
    QWidget* TabImagens = nullptr;
    BancoImagensQuadro* BancoImagens1 = nullptr;
    QMap<QString, QWidget*> Campos;    // the bound controls by column
    QWidget* DataHoraHemoterapia = nullptr;   // the "Data/Hora" edits of "HEMOTERAPIA"
    QWidget* DataHoraProgramacao = nullptr;   // those of the "PROGRAMAÇÃO" schedule
    QToolButton* BotaoBusca = nullptr;
    QPushButton *BuscaCodPrincipal = nullptr, *Rev4 = nullptr, *Termo = nullptr, *Rev3 = nullptr,
                *Rev4Unica = nullptr, *FichaHemoRio = nullptr;
    int CodigoCPS = 0;

protected:
    void updateButtons() override;

private:
    void criaFrente(QWidget* pagina);
    void validaCid(db::Field& campo);
    void MostraPedido(int codigo);
    void abreImagens();
    int codigoAtual() const;
    QMdiSubWindow* janela_ = nullptr;
    // Each print is made on first use and kept with the form.
    std::unique_ptr<TFicha_hemobaTermo> termo_;
    std::unique_ptr<Tficha_hemoba_rio> rio_;
};
