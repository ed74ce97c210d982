# The journey's patient and what the physician does for him, shared by the parts
# "jornada" (his registration and his booking) and "consultorio" (his attendance at the
# desk); the administrator is the physician, with his CPF and CRM.
NOME="JOAO BATISTA JORNADA"
CPF=52998224725
NASCIMENTO=15/03/1980
CPF_MEDICO=11144477735 CRM=34567
HORA=08:30
CID=J00
EVOLUCAO="PACIENTE REFERE MELHORA DA TOSSE"
TORAX=32050038 ECG=20010010 CONSULTA=10101012
MEDICAMENTO="DIPIRONA 500MG"
export WS_E2E_ESPERA=20 E2E_ROTEIRO=jornada.py WS_E2E_PASSOS=$LOGS/passos.tsv
