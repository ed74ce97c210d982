// The CID-10 picker "Consulta por CID": the whole table searched by code or by any word
// of the description, the user's favourite codes, and the treatment protocols linked to
// the code chosen on the first tab.
//
//   ConsultaCID->usuario = QString::number(Dados->UsuarioLogado());
//   if (ConsultaCID->ShowCid10() == 1) {
//       cid = ConsultaCID->CID10();        // by the tab shown; sets `protocolo` on the
//       protocolo = ConsultaCID->protocolo; // protocols tab
//   }
#pragma once

#include <QString>

#include "data/consulta/pickers/xConsultaEspecializada.h"

class QTabWidget;

class TConsultaCID : public TConsultaEspecializada {
    Q_OBJECT
public:
    explicit TConsultaCID(QWidget* parent = nullptr);
    ~TConsultaCID() override;

    enum Aba { Geral = 0, Prediletos = 1, Protocolos = 2 };

    QTabWidget* PageControl1;
    ui::DBGrid* DBGrid2;           // favourites (the code may be typed in)
    ui::DBGrid* DBGrid3;           // protocols
    QPushButton* BotaoFavorito;
    db::DataSet* CID;
    db::DataSet* CIDProf;
    db::DataSet* ProtocolosCid;    // the "Protocolos" list
    db::DataSource* DataSource2;
    db::DataSource* DataSource3;

    QString usuario;               // whose favourites: the logged user's code
    QString TeclaInicial;
    int protocolo = 0;             // the protocol of the last protocol row read through CID10

    int ShowCid10();
    // The chosen code, by the tab shown.
    QString CID10();
    // Moves the favourites (tabs 1 and 2) or the whole table (tab 0) to a code.
    void setCID10(const QString& codigo);

    void Pesquisa() override;
    // The favourites button: the current code of the whole table becomes a favourite;
    // a failure leaves no row behind and shows nothing more.
    void BotaoFavoritoClick();
    void PageControl1Change();

    // The text shown for a RESTRSEXO value.
    static QString SexoDe(const QString& restricao);

protected:
    void FormActivate() override;
    void aoFechar() override;
    bool teclaBusca(QKeyEvent* event) override;

private:
    void montaCid();
    void montaFavoritos();
    void montaProtocolos();
    void abreFavoritos();
    void abreProtocolos();
    void CIDProfCID10Validate(db::Field& campo);
};

extern TConsultaCID* ConsultaCID;
TConsultaCID* CriaConsultaCID(QWidget* parent = nullptr);
void DestroiConsultaCID();
