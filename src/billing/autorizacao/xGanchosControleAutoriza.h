// The forms of other subsystems that the authorization control panel opens. Their owners
// assign these members in their installers; an unassigned member leaves its command
// disabled (DECISIONS 19).
#pragma once

#include <QImage>
#include <QString>
#include <functional>

// What the panel hands the appointment book when it books an item or an evaluation.
struct PedidoMarcacao {
    QString w_Codigo;      // the requesting professional's council number (MEDRESP)
    int edBuscaPac = 0;    // the patient
    QString x_Codamb;      // the procedure
    QString caption;       // the book's caption; empty: its own
};

// What the patient-summary dialog shows of the item's patient.
struct ResumoPaciente {
    int w_CodigoPacVV = 0;
    QString nome, Titular, Matricula, Nasc, Convenio, Endereco, CidadeUF, w_Plano;
};

// What the panel asks of the report print of its page "Laudos".
struct PedidoImpLaudo {
    int codigocps = 0;       // the report header (CPSLAUDO1)
    bool porExame = false;   // each typed exam's report in order instead of the header's
    QImage assinatura;       // the responsible professional's scanned signature; null: the picture off
    bool direto = false;     // printed without preview
    QString arquivoPdf;      // set: written there as PDF, neither printed nor shown
};

struct TGanchosControleAutoriza {
    // `TRegMarcacao`: created when there is none; the fields set and its "Marcar" run.
    std::function<void(const PedidoMarcacao&)> MarcaConsulta;
    // `TMarcacCirurgica`: created when there is none and shown.
    std::function<void()> MarcaCirurgia;
    // The scheduling forms' public `Autorizacao`: the number of the booking just saved;
    // the panel sets 0 before a booking and -1 after taking one over.
    std::function<int&()> AutorizacaoConsulta;
    std::function<int&()> AutorizacaoCirurgia;
    // `TPacDados` with `w_VemdaOnde` "CONTROLEAUTORIZA", shown modally.
    std::function<void(const ResumoPaciente&)> PacDados;
    // `TImpLaudo2`: one print of a report.
    std::function<void(const PedidoImpLaudo&)> ImpLaudo2;
};

TGanchosControleAutoriza& GanchosControleAutoriza();
