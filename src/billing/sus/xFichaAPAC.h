// What the APAC sheets share: one APAC read by its number (`INDICE`) with its attendance,
// the shared patient put on the attendance's patient, the establishment on the company
// that bills the attendance's plan, the header with the SUS emblem, "SESAB" for a company
// of Bahia only, the state secretariat line, and the attendant footer.
#pragma once

#include <QVariantMap>

#include "billing/sus/xFormularioLaudo.h"

class TFichaAPAC : public TFormularioLaudo {
public:
    int indice = 0;   // the APAC printed, set before each print

protected:
    // The header: the request sheets' secretariat line under the ministry, or the technical
    // reports' company logo with "Sistema Único de Saúde" and no secretariat line.
    enum class Cabecalho { Secretaria, Laudo };
    TFichaAPAC(const QString& nomeFormulario, const QString& titulo1, const QString& titulo2,
               Cabecalho cabecalho = Cabecalho::Secretaria);
    void preenche() override;
    // The patient's fields 3 to 17 with the IBGE code, and the sex caption left out with a
    // discharge date; `responsavel` the column printed as field 11.
    void poePaciente(const QVariantMap& apac, const char* responsavel = "SEGURADO");
    // The justification's diagnosis block: its description, the main, secondary and
    // associated causes' CIDs.
    void justificativaDiagnostico();
    // The establishment block moves to the company of the APAC's plan; false keeps the current one.
    bool empresaDoPlano_ = true;
    // Fills the form's own fields from the APAC row (empty when the number has none).
    virtual void preencheAPAC(const QVariantMap& apac) = 0;
    QString de(const QVariantMap& apac, const char* coluna) const;

private:
    Cabecalho cabecalho_;
    report::Picture* Logo_ = nullptr;
};

// The secretariat line of the APAC sheets by the company's state (another state: the
// design line of Bahia).
QString SecretariaAPAC(const QString& uf);
