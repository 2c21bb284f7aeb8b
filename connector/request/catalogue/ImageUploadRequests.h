/*
 * Groups the image requests as nested classes. BeginUpload takes no input and yields an
 * ImageUpload; CompleteUpload carries an object of that same type and yields an ImageLocation.
 * ListUploadedImages stands apart from this sequence and needs neither.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/images/ImageList.h"
#include "connector/records/images/ImageLocation.h"
#include "connector/records/images/ImageUpload.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

// The image requests: an upload is begun, posted to storage, then completed.
struct ImageUploadRequests {
    class BeginUpload : public Request<ImageUpload> {
    public:
        VELMORA_REQUEST_WITHOUT_FIELDS(BeginUpload, Request<ImageUpload>,
                                       {.uri = "image/beginUpload", .description = "Prepares an upload request"})
    };

    class CompleteUpload : public Request<ImageLocation> {
    public:
        // Null until the caller sets it. The request shares ownership of the object, so a change
        // made through another pointer to it shows here too.
        std::shared_ptr<ImageUpload> imageUpload;

        template <class V>
        void Fields(V& v) {
            v("imageUpload", imageUpload);
        }
        VELMORA_REQUEST(CompleteUpload, Request<ImageLocation>,
                        {.uri = "image/completeUpload", .description = "Completes the upload request"})
    };

    class ListUploadedImages : public Request<ImageList> {
    public:
        VELMORA_REQUEST_WITHOUT_FIELDS(ListUploadedImages, Request<ImageList>,
                                       {.uri = "image/listUploadedImages",
                                        .description = "Returns a list of images for user"})
    };
};

}  // namespace VelmoraConnector
