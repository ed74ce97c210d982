// The exam requests that locking a prescription makes for its X-ray exams when the
// installation numbers them for the image server (config.ini [main] dicom). One lock run
// draws one DICOM number (GEN_DICOM) at its first X-ray exam and gives it to every
// request the run makes; the next run draws a new one.
//
// The lock sets the prescription's lock flag and numbers its open items before it makes
// these requests, and commits both first: a refused request must not leave the
// prescription open. The requests' own lock check would then refuse them, so it lets
// through the requests of this run for this prescription, and only while the run
// posts them.
#pragma once

#include <QString>

class TDados;
class TRegrasPedidoExame;

class TPedidosDicom {
public:
    TPedidosDicom(TDados& dados, TRegrasPedidoExame& regras, qint64 prescricao);

    // The installation numbers X-ray exams for the image server.
    static bool Numera();
    // 32000000 to 32999999 and 40801128 to 40812995, compared as 8-character texts.
    static bool RaioX(const QString& codigoAmb);

    // Makes and posts the request of one exam row of the prescription, in the
    // prescription's attendance; false (and nothing made) when the numbering is off or
    // the code is no X-ray. A refusal of the request rules (their message, then Abort)
    // or a database error leaves no request behind and reaches the caller, which ends
    // the walk over the exam rows at that row.
    // `exame`: the exam row (NOTAMED3.SEQUENCIA) the request is made for, kept in its
    // EXAME; such a request is charged through its exam row, never itself.
    bool Inclui(const QString& codigoAmb, qint64 exame = 0);

    int Dicom() const { return dicom_; }   // 0 until drawn

private:
    TDados& d;
    TRegrasPedidoExame& regras_;
    qint64 prescricao_;
    int dicom_ = 0;
};
