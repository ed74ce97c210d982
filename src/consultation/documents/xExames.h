// "Solicitação de Exames, Procedimentos": the exams ordered for an attendance (CPS6),
// grouped by procedure type with their codes, names and justifications, signed by the
// responsible professional, with the attendance number as a bar code.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "platform/report/Report.h"

class TDados;

namespace report {
class Barcode;
class Label;
class Picture;
}  // namespace report

class TExames : public report::Report {
public:
    explicit TExames(TDados& dados);

    double NUMCPS = 0;       // the attendance
    double NotaMed = 0;      // one prescription's orders; 0 or less: all of the attendance
    QString MedRespon;       // the signing professional
    QString Tipo = QStringLiteral("T");   // "T" every type, else one A_TIPO letter
    bool ImprimeTudo = false;
    QByteArray Assinatura;   // the signer's scanned signature, empty: none

    // Reads the attendance and its orders and renders; false without the attendance.
    bool Prepara();

    struct Pedido {
        QString tipo, codigo, nome, justificativa;
    };
    QList<Pedido> pedidos;   // what the last print lists, in order

    impresso::RotulosEmpresa empresa{};
    report::Picture *Logo = nullptr, *ImagemAssinatura = nullptr;
    report::Barcode* CodigoBarras = nullptr;
    report::Label *Numero = nullptr, *TituloGrupo = nullptr, *Medico = nullptr, *Conselho = nullptr, *Horario = nullptr,
                  *Data = nullptr, *Pagina = nullptr, *Sistema1 = nullptr, *Sistema2 = nullptr;
    QMap<QString, report::Label*> Valores;

private:
    TDados& dados_;
};

// The group title of a procedure type ("E" "Exame Laboratório" ...); "" for another letter.
QString TituloGrupoExames(const QString& tipo);
// The attendance zero-padded to twelve digits, as its bar code carries it.
QString CodigoBarrasExames(double numcps);
