-- Guide numbers of the GEAP/PATRONAL plans, given by the installation when their guides are issued.
CREATE SEQUENCE GEAPGUIA;
