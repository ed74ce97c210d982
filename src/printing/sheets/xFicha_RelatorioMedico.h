// The surgery reports of a surgery note: the surgeon's report ("Boletim Cirúrgico") with
// the team, the procedures, the description of the act and the signatures; the
// anaesthetist's report with the materials of the surgery; and the one-page boxed form
// of the installations in the state "PE", also printed blank for handwriting.
#pragma once

#include <QImage>
#include <QList>
#include <QMap>
#include <QVariantMap>
#include <cstddef>
#include <vector>

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"

namespace report {
class Memo;
class RichText;
}  // namespace report

// What the three share: the notes of the print (one, or every surgery of an attendance,
// one page each), the attendance read by key and the heading of the plan's billing company.
class TRelatorioCirurgia : public TFichaImpressa {
public:
    int numero = 0;      // the note; 0: every note of `codigoint`
    int codigoint = 0;

    // Reads the notes and the attendance and fills the heading (false: nothing to print);
    // Prepara renders too.
    virtual bool Carrega();
    bool Prepara() override;
    const std::vector<QVariantMap>& notas() const { return notas_; }

protected:
    TRelatorioCirurgia(const QString& titulo, const QString& identificador);
    virtual void PreencheNota(const QVariantMap& nota) = 0;
    QString nota(const char* coluna) const;

    CabecalhoFicha cabecalho;
    RodapeFicha rodape;
    report::Band* detalhe = nullptr;
    DadosFicha dados_;

    std::vector<QVariantMap> notas_;
    std::size_t atual_ = 0;
};

class TFicha_RelatorioMedico : public TRelatorioCirurgia {
public:
    TFicha_RelatorioMedico();

    QString AssinaturaDig;   // "RUBRICA": the surgeon's scanned initials
    CamposFicha campos;
    report::Memo* procedimentos = nullptr;
    report::RichText *resumo = nullptr, *opme = nullptr;
    report::Label *legendaInstrumentador = nullptr, *w_Medico = nullptr, *w_Cremeb = nullptr;
    report::Picture* Assinatura = nullptr;
    report::Band* ChildBandAssinatAux = nullptr;
    struct BlocoAuxiliar {
        report::Picture* imagem = nullptr;
        report::Label *nome = nullptr, *conselho = nullptr, *legenda = nullptr;
    } auxiliares[2];

protected:
    void PreencheNota(const QVariantMap& nota) override;
};

class TFicha_RelatorioAnestesico : public TRelatorioCirurgia {
public:
    TFicha_RelatorioAnestesico();

    QImage assinatura;   // the anaesthetist's, set by the caller (null: none)
    CamposFicha campos;
    report::RichText* resumo = nullptr;
    report::Band *cabecalhoMateriais = nullptr, *materiais = nullptr, *rodapeMateriais = nullptr;
    report::Memo* linhasMateriais = nullptr;
    report::Picture* Assinatura = nullptr;
    report::Label *w_Medico = nullptr, *w_Cremeb = nullptr;

protected:
    void PreencheNota(const QVariantMap& nota) override;
};

class TRelCirurgiaPe : public TRelatorioCirurgia {
public:
    TRelCirurgiaPe();

    bool branco = false;   // "Imprimir Formulário em Branco?" answered yes
    CamposFicha campos;
    report::RichText* resumo = nullptr;

    bool Carrega() override;

protected:
    void PreencheNota(const QVariantMap& nota) override;
};

// The entries: the surgeon's report of note `numero` (0: every surgery of the attendance
// `codigoint`), with the surgeon's initials when `assinaturaDig` is "RUBRICA"; the
// anaesthetist's report with the anaesthetist's signature (null: none); the boxed form
// (`numero` 0 and `branco`: for handwriting). Each previewed, or printed (`direto`).
void ImprimeRelatorioMedico(int numero, int codigoint, const QString& assinaturaDig, bool direto);
void ImprimeRelatorioAnestesico(int numero, int codigoint, const QImage& assinatura, bool direto);
void ImprimeRelCirurgiaPe(int numero, int codigoint, bool branco, bool direto);
void LiberaRelatoriosCirurgia();
