// The plan-independent authorization guide of a request: admission, extension, exams,
// therapies or specialist consultation; in report mode (items band of height 0) the
// physician's report of the request. Kept by its first caller; each print reads the
// request anew by its number.
#pragma once

#include <QList>
#include <QString>

#include "billing/autorizacao/xGuiaSolicitacao.h"

namespace report {
class Picture;
}

class TGuiaAutoriza3 : public TGuiaSolicitacao {
public:
    explicit TGuiaAutoriza3(TDados& dados);

    // The guide kept for the run.
    static TGuiaAutoriza3& Instancia(TDados& dados);

    bool w_Assinatura = false;   // print the requesting professional's scanned signature
    bool MudarEmpresa = false;   // the caller put a chosen requesting company into the labels

    // Whether only the items whose plan rule asks for authorization are printed (the
    // items' line 6).
    void SoItensComAutorizacao(bool somente);

    void Imprime();
    bool ExportaPdf(const QString& arquivo);
    // The report mode and back: no items, admission band or summary, the title
    // "RELATÓRIO MÉDICO".
    void ModoRelatorio(bool relatorio);
    // The items the last preparation read.
    int ItensLidos() const { return int(itens_.size()); }

    report::Band *Titulo, *ChildBand1, *BandaInternamento, *QRBand1, *QRSubDetail1, *Sumario, *w_Rodape;
    report::Label *w_Titulo, *w_Numero, *w_Convenio, *QRLabel44, *QRLabel45, *QRLabel46, *QRLabel47, *QRLabel48,
        *QRLabel49;
    report::Label *w_Nome, *w_Matricula, *w_Nasc, *w_MedicoSol, *w_Cremeb, *w_Fax, *w_Data;
    QList<report::Label*> w_Tipo;    // the X on the request's type, "Internação" to "Consulta Especialista"
    QList<report::Label*> w_Tipo1;   // the x on the clinic, "Clinica" to "Pediatria"
    report::Label *w_Diarias, *w_SubTipo, *w_Leito, *w_Cid, *w_Cid10, *w_Historico, *w_ProvaDiag;
    report::Label *w_Local, *w_DataSumario, *w_Usuario, *w_Hora, *w_Pagina, *w_Formulario;
    report::Label *QRLabelHistorico, *QRLabelLeito;
    report::Band* Colunas;
    report::Picture *Logo, *Assinatura;

protected:
    struct Item {
        QString codigo, nome, quantidade, senha, presenha, autorizador;
    };
    // What every print reads of the request into the bands; the pre-printed form of the
    // short layout changes what it shows after it.
    void QuickRepBeforePrint() override;
    void LimpaItens() override { itens_.clear(); }
    void LeItem() override;
    void TituloBeforePrint();
    QString Leito(int atendimento, const QDateTime& momento);

    QList<Item> itens_;
    bool relatorio_ = false;
    bool itensPorLinha_ = true;   // false: the items band prints nothing
    bool blocoSolicitante_ = true;   // the title band carries the requester block
};
