#!/usr/bin/env bash
# End-to-end test of a dressing record of an inpatient, on the installation that
# admissao.sh hands on with the patient it admitted; the real program is driven under
# Xvfb by curativo.py: the record included on "Curativos", a region picked on the
# body map by its name, its lesion typed, stored, and the record's print saved as a PDF
# from its preview (read back with pdftotext). The database is read back after the run;
# the program's output must hold no warning of Qt's. At the end a table of each step's
# time is printed (only read, never checked).
#   curativo.sh <build folder>
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=$(cd "${1:?uso: curativo.sh <pasta do build>}" && pwd)
cd "$RAIZ"
source tests/e2e/instalacao-de-teste.sh
# NOME and CPS: the inpatient, in the bed E2E_LEITO2 of the ward E2E_ALA.
e2e_retoma "$BUILD_DIR" 590 internada
# Region 3 of the map (its button's name and the print's caption), its lesion a surgical
# one, acute.
REGIAO="Região Occipito frontal" PARTE=3 LEGENDA="Região Frontal (3)" TIPO="Aguda" LESAO="Cirúrgica"
PDF=$TMP/curativo.pdf
export WS_E2E_ESPERA=20 E2E_ROTEIRO=curativo.py WS_E2E_PASSOS=$LOGS/passos.tsv

e2e_roda curativo "$NOVA" "$NOME" "$CPS" "$REGIAO" "$TIPO" "$LESAO" "$PDF"
# One record of the stay by the administrator's professional, one lesion on its region.
medico="(SELECT MEDICO FROM USUARIOS WHERE CODIGO = 1)"
[ "$(e2e_consulta "SELECT COUNT(*) FROM PELEGRUPO_INFO;")" = 1 ] \
  && [ "$(e2e_consulta "SELECT COUNT(*) FROM PELEGRUPO_INFO WHERE CODIGOCPS = $CPS AND A_MEDICOS = $medico AND USER1 = 1 AND CAST(DATA AS DATE) = CURRENT_DATE;")" = 1 ] \
  || e2e_falha "o registro de curativo não foi gravado: $(e2e_consulta "SELECT INDICE, CODIGOCPS, A_MEDICOS, USER1, DATA FROM PELEGRUPO_INFO;" | tr '\n' ' ')"
registro=$(e2e_consulta "SELECT INDICE FROM PELEGRUPO_INFO;")
[ "$(e2e_consulta "SELECT COUNT(*) FROM PELEGRUPO;")" = 1 ] \
  && [ "$(e2e_consulta "SELECT COUNT(*) FROM PELEGRUPO WHERE PELE = $registro AND PARTEDOCORPO = $PARTE AND TIPOLESAO = '1' AND TLCIRURGICA = 'S';")" = 1 ] \
  || e2e_falha "a lesão não foi gravada: $(e2e_consulta "SELECT INDICE, PELE, PARTEDOCORPO, TIPOLESAO, TLCIRURGICA FROM PELEGRUPO;" | tr '\n' ' ')"
echo "[e2e] curativo nº $registro gravado com a lesão da região $PARTE"
e2e_impresso "$PDF" "ficha de curativo impressa" "$NOME" "$E2E_ALA" "$E2E_LEITO2" "$LEGENDA" "$LESAO - $TIPO"
# The record's number and the stay's on their lines of the header.
texto=$(pdftotext -layout "$PDF" -)
grep -qE "Número: +$registro *$" <<<"$texto" && grep -qE "CPS\.\.: +$CPS *$" <<<"$texto" \
  || e2e_falha "a ficha não traz o número $registro e o atendimento $CPS"
echo "[e2e] ficha de curativo impressa com o paciente, a região e a lesão"
e2e_confere_saidas $((E2E_LOGINS_ANTES + 1))

e2e_tabela_de_tempos
