// "RelImagem": a set of image-bank pictures printed two per row under the company and the
// patient, for the exams tab's digital images. The form is kept between prints; the
// opener chooses the kinds of the images each time.
#pragma once

#include <QStringList>
#include <memory>

#include "platform/report/Report.h"

class TDados;

namespace db {
class DataSet;
}
namespace report {
class Label;
class Picture;
}  // namespace report

class TImagemLaudo : public report::Report {
public:
    explicit TImagemLaudo(TDados& dados);
    ~TImagemLaudo() override;

    // The images of these kinds (TIPO), each bound as its own parameter, for the patient
    // `codigopac`; the query is opened.
    void Prepara(const QStringList& tipos, int codigopac);

    std::unique_ptr<db::DataSet> Imag;   // NOME, IMAGEM, DESCRICAO of IMAGENS, by CODIGO
    report::Label *QRLEmpresa, *QRLPaciente, *QRLUsuario;
    report::Picture* QRImage1;

private:
    void DetailBand1BeforePrint();

    TDados& dados_;
};
