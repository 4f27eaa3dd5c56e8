/*
 * Gives the test resources and commands their numbers; ID_CMD_RANGE1 to ID_CMD_RANGE3 must stay
 * consecutive, since they are mapped as one span and labelled by offset.
 */
#pragma once
// Identifiers of the framework tests' resources.
#define IDR_TEST_FRAME   200
#define IDD_TEST_DIALOG  300
#define IDC_TEST_EDIT    1000
#define IDC_TEST_THROW   1001

#define ID_CMD_VIEW      40010
#define ID_CMD_DOC       40011
#define ID_CMD_FRAME     40012
#define ID_CMD_APP       40013
#define ID_CMD_NOBODY    40014
#define ID_CMD_CHECKED   40015
#define ID_CMD_RANGE1    40016
#define ID_CMD_RANGE2    40017
#define ID_CMD_RANGE3    40018
#define ID_CMD_SHARED    40019
#define ID_CMD_DISABLED  40020
