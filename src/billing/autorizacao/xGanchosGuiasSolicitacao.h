// The guides of the TISS standard and the external OPME request that the request form
// prints or opens. Their owners assign these members in their installers; an unassigned
// member leaves its button disabled.
#pragma once

#include <QImage>
#include <QMap>
#include <QString>
#include <functional>

// What the request form asks of a TISS guide.
struct PedidoGuiaTiss {
    int numero = 0;              // the request (SOLICITAGUIA.NUMERO)
    int codigocps = 0;           // the attendance, for the attendance's SP/SADT guide
    bool direto = false;         // printed without preview
    bool emBranco = false;       // admission request: fields 12, 13, 14, 20 and 21 left blank
    bool MudarEmpresa = false;   // the labels below carry a chosen requesting company
    int NumPagina = 0;           // SP/SADT request: page offset (0, 5, 10, 15 or 20)
    QMap<QString, QString> rotulos;   // guide label name -> text
    QImage assinatura;           // the requester's scanned initials; null: the picture off
    QString arquivoPdf;          // set: the guide is written there as PDF, neither printed nor shown
    // The attendance's SP/SADT guide: the professional, the service rows hidden, the
    // conditions of its item and material queries.
    int w_MedResp = 0;
    bool semServicos = false;
    QString condicaoItens, condicaoMateriais;
};

struct TGanchosGuiasSolicitacao {
    std::function<void(const PedidoGuiaTiss&)> TissSolInternacao;   // `TFicha_TissSolInternacao`
    std::function<void(const PedidoGuiaTiss&)> Tiss2Sol;            // `TFicha_Tiss2Sol`
    std::function<void(const PedidoGuiaTiss&)> Tiss2;               // `TFicha_Tiss2` of the attendance
    // `TOPMEPLANSERV`: a new OPME request of the patient, member number and plan name.
    std::function<void(int codigopac, const QString& matricula, const QString& convenio)> OPMEPlanserv;
};

TGanchosGuiasSolicitacao& GanchosGuiasSolicitacao();
