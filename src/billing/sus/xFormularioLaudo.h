// The base of the AIH request and procedure-change forms: one page laid out top to bottom
// in a title band, caption and value labels kept by name (the tests read them), the form's
// name in small type at the foot, and `Prepara` that clears every value before the form
// fills it, so that nothing carries over from the previous print.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Report.h"

namespace report {
class Picture;
class Shape;
}  // namespace report

// What a caller sets for one print of an admission request. An unset binding prints the
// form's own (the attendance's column); the form puts every entry back to this state after
// each print.
struct EntradasLaudoAIH {
    bool MostraCampo = false;
    QString x_Medico, admissao, xcid, veiodeonde;
    bool aihComplementar = false;
    bool emissao = true;      // the date and time of emission print
    bool internacao = true;   // the admission date prints
    std::optional<QString> Data, DataInternacao, Sinais, Condicoes, Resultados, CidPrincipal, DataSolicitacao,
        CidSecundario, Clinica;
    QString ProcedimentoCodigo, ProcedimentoDescricao, Risco;
    // The free-text areas laid over the three justification fields (state layout).
    std::optional<QString> Livre1, Livre2, Livre3;
};

class TFormularioLaudo : public report::Report {
public:
    ~TFormularioLaudo() override;
    report::Label* Valor(const QString& nome) const { return controles_.busca(nome); }
    // Clears the values, fills them (`preenche`) and renders.
    const report::Document& Prepara();
    // Prepara, then prints straight away or previews.
    void Imprime(bool direto);

protected:
    // `rodape`: the form's name printed at the foot, empty for none.
    TFormularioLaudo(report::Paper papel, const QString& rodape);
    virtual void preenche() = 0;

    // Layout, in screen units from the top of the page's body.
    report::Label* secao(const QString& texto);                 // a bold heading on its own line
    report::Label* rotulo(qreal x, const QString& texto, qreal w = 0, const char* nome = nullptr);
    report::Label* valor(qreal x, const char* nome, qreal w = 0);
    // A caption and its value on the current line.
    report::Label* campo(qreal x, const QString& texto, const char* nome, qreal w = 0);
    report::Label* texto(const char* nome, qreal altura = 13);   // a wrapped text the width of the page
    void pula(qreal altura = 15) { y_ += altura; }
    report::Picture* figura(qreal x, qreal w, qreal h, const char* nome);

    // The requesting and executing establishments' lines, and their filling.
    void estabelecimentos();
    void poeEstabelecimentos(bool executantePorTipo);
    // The patient's CNS, birth date, sex and race/colour line (values CNS, NASC, SEXO, RACACOR).
    void linhaDocumentos();
    // The special-procedure boxes of the procedure-change sheets (named DIARIA1-4, ESPECIAIS).
    void diarias();
    // The clinic and the authorising professional of the admission requests.
    void poeClinica(const EntradasLaudoAIH& e);
    void poeAutorizador(bool comNome);

    // The identification blocks of the ambulatory request and the APAC sheets: the
    // establishment (RAZAOSOCIAL, CNES) and the patient's name and record (A_NOME,
    // CODIGOPAC), with `completo` fields 5 to 17 (MATRICULA, NASC, RotuloSexo and SEXO,
    // RACACOR, MAE, CELULAR, SEGURADO, TELEFONE, ENDERECO, CIDADE, IBGE, UF, CEP).
    void identificacao(bool completo);
    // The blank authorisation and executing-establishment blocks.
    void autorizacaoEExecutante();
    // The footer of the ambulatory request and the APAC sheets: "Atendente:" with the user's
    // short name (else name), date and time, page number; filled by poeAtendente.
    void rodapeAtendente();
    void poeAtendente();

    void poe(const char* nome, const QString& texto) { controles_.poe(nome, texto); }
    void some(const char* nome, bool visivel = false);   // hides (or shows) a named control

    report::Band* corpo_;
    report::Band* rodape_ = nullptr;   // the page footer, when the form prints its name
    qreal y_ = 0;
    qreal largura_;
    ControlesFicha controles_;
    std::vector<report::Label*> valores_;
    std::vector<report::Picture*> figuras_;
};
