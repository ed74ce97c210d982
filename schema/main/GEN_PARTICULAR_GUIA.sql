-- Guide numbers of the private plans, given by the installation when their guides are issued.
CREATE SEQUENCE GEN_PARTICULAR_GUIA;
