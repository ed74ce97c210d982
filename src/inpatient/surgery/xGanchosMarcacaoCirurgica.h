// The forms of other subsystems the surgery schedule opens. Their libraries assign these
// in their installers; an unassigned one leaves its command disabled.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

// What the surgery lists by room print: the period, every professional, and in the
// landscape list the surgery kind (0 every kind, 1 "Centro Cirúrgico", 2 "Ambulatório")
// with its title.
struct ListaCirurgiasSalas {
    QDate data1, data2;
    int medico1 = 1, medico2 = 99999999;
    int tipoCirurgia = 0;
    QString titulo;
    bool direto = false;   // printed without preview
};

// What a new inpatient attendance takes from the surgery booking it is registered for.
struct AtendimentoDaCirurgia {
    qint64 marcacao = 0;   // the booking's NUMERO
    int convenio = 0, codigopac = 0, medico = 0;
    int codigopla = 3;     // 7 in a "S.U.S." company
    QString cid, tipoacom, especialidade, grupoSus, codigoamb, codigoamb1, codigoamb2;
    // From the booking's authorization request, when it has one (null values stay out).
    QString historico;
    QVariant dataAutoriza, senha, validade, indiceSolicitacao;
};

struct GanchosMarcacaoCirurgica {
    // The product lookup; the chosen product's code, 0 when none was chosen.
    std::function<int(QWidget* dono)> ConsultaProduto;
    // The supplier lookup; the chosen supplier's code, 0 when none was chosen.
    std::function<int(QWidget* dono)> ConsultaFornecedor;
    // The surgery lists by room, portrait and landscape.
    std::function<void(QWidget* dono, const ListaCirurgiasSalas&)> ListaCirurgiaSalas;
    std::function<void(QWidget* dono, const ListaCirurgiasSalas&)> ListaCirurgiaSalasPaisagem;
    // The attendance record opened on a new attendance of the booking, filled and left for
    // the user to complete and save; throws when it could not be done.
    std::function<void(QWidget* dono, const AtendimentoDaCirurgia&)> RegistraAtendimento;
};
GanchosMarcacaoCirurgica& Ganchos_MarcacaoCirurgica();
