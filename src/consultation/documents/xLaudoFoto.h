// The reports of a document with photographs (CABECALHO "L"): the patient, the photo
// boxes filled from the document's ticked images and the author's stamp. `TImpLaudoFoto`
// has four boxes under the patient block; `TImpLaudoFoto1` the document's title and text
// followed by six boxes, with the company heading and the requesting professional.
// The forms are kept between prints; each print clears what the previous one computed.
#pragma once

#include <QImage>
#include <QList>
#include <memory>

#include "platform/report/Report.h"

class TDados;

namespace db {
class DataSet;
}
namespace report {
class DataRichText;
class Label;
class Picture;
}

class TLaudoFoto : public report::Report {
public:
    ~TLaudoFoto() override;

    // The document `indice` with its photos (entry n-1 for box n; a null picture leaves
    // the box empty and off). Pictures beyond the boxes do not print.
    void prepara(int indice, const QList<QImage>& fotos);

    std::unique_ptr<db::DataSet> Laudo;   // A_MEDICOS, TEXTO, TITULO of the document
    QList<report::Picture*> Fotos;
    report::Band* QRBandRodape;
    report::Label *QRLMedico, *QRLConselho, *QRLEspecialidade, *QRLCidadeData;
    report::Label *QRLNome, *QRLCPS, *QRLMatricula, *QRLConvenio, *QRLNasc, *QRLIdade, *QRLSexo;

protected:
    TLaudoFoto(TDados& dados, int caixas);
    // The patient labels (in the band the layout gives them) and the footer with the stamp.
    void criaPaciente(report::Band& banda, qreal x, qreal y);
    void criaRodape(qreal altura);
    // Before printing: the patient, the age and the stamp of the document's author.
    virtual void antesDeImprimir();

    TDados& dados_;
};

class TImpLaudoFoto : public TLaudoFoto {
public:
    explicit TImpLaudoFoto(TDados& dados);
    report::Band* QRBandFotos;   // summary at the page's bottom
};

class TImpLaudoFoto1 : public TLaudoFoto {
public:
    explicit TImpLaudoFoto1(TDados& dados);

    std::unique_ptr<db::DataSet> Solicitante;
    report::Label *QRLTitulo, *QRLRazao, *QRLEndereco, *QRLCidade, *QRLCnpj, *QRLTelefone, *QRLEmail, *QRLProntuario;
    report::Label *QRLSolicitante, *QRLCrmSolicitante, *QRLUfSolicitante;
    report::DataRichText* TextoLaudo;
    report::Band* QRBandFotos;   // child of the detail: "IMAGENS" and the six boxes

protected:
    void antesDeImprimir() override;
};
