// "Consulta por Protocolos": chooses one treatment protocol by its title (at most 18
// titles in the list, from the typed title on or by the user's own pattern).
//
//   if (Protocolos->ShowCid10() == 1)
//       protocolo = Protocolos->CID10().toInt();   // the protocol's INDICE
#pragma once

#include "data/consulta/pickers/xConsultaEspecializada.h"

class TConsultaProtocolos : public TConsultaEspecializada {
    Q_OBJECT
public:
    explicit TConsultaProtocolos(QWidget* parent = nullptr);
    ~TConsultaProtocolos() override;

    int ShowCid10();
    // The INDICE of the current protocol row, as text ("" without one).
    QString CID10() const;

    void Pesquisa() override;

    db::DataSet* Query1 = nullptr;

protected:
    void FormActivate() override;
    bool teclaBusca(QKeyEvent* event) override;
};
